"""Little-endian reader over the bytes of a stored file, shared by the test
decoders. Every read past the end raises ValueError."""
import struct


class Reader:
    def __init__(self, data, pos=0):
        self.data = data
        self.pos = pos

    def take(self, n):
        if n < 0 or self.pos + n > len(self.data):
            raise ValueError("read past the end at %d" % self.pos)
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def u8(self):
        return self.take(1)[0]

    def u16(self):
        return struct.unpack("<H", self.take(2))[0]

    def i16(self):
        return struct.unpack("<h", self.take(2))[0]

    def i32(self):
        return struct.unpack("<i", self.take(4))[0]

    def string(self):
        """A stored string: u16 length, then its bytes (returned as bytes)."""
        return self.take(self.u16())

    def text(self):
        """A stored string decoded byte for byte."""
        return self.string().decode("latin-1")

    def extended(self):
        """An 80-bit extended real: 64-bit mantissa with explicit integer bit,
        then sign and 15-bit exponent biased by 16383."""
        mantissa, exp_sign = struct.unpack("<QH", self.take(10))
        if mantissa == 0 and exp_sign & 0x7FFF == 0:
            return 0.0
        sign = -1.0 if exp_sign & 0x8000 else 1.0
        return sign * mantissa * 2.0 ** ((exp_sign & 0x7FFF) - 16383 - 63)
