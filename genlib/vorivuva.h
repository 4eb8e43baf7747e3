/* The range generator library: splits start and end marker texts into the
 * parts of a range, expands ranges into runs of marker texts (decimal, octal
 * or hexadecimal numbering) and converts older generator tables into
 * generator lines.
 *
 * Results never come back through return values. The caller owns one buffer
 * of VORIVUVA_BUFFER_SIZE bytes and passes it, with a parameterless callback,
 * to every call; for each result the library writes the text (at most 5000
 * characters, zero-terminated) into the buffer and then calls the callback,
 * which must read the text before it returns. A null text argument stands
 * for the empty text. Every call returns 0. */
#ifndef VORIVUVA_H
#define VORIVUVA_H

#include <stdint.h>

#if defined(VORIVUVA_BUILDING)
#define VORIVUVA_API __attribute__((visibility("default")))
#else
#define VORIVUVA_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Room for a result text and its terminating zero byte. */
#define VORIVUVA_BUFFER_SIZE 5001
#define VORIVUVA_MAX_RESULT_LENGTH 5000

/* Called once per result, after the result has been written into the buffer. */
typedef void (*TGenCallbackProc)(void);

/* Splits start and end into prefix, counter 1 from, counter 1 to, middle,
 * counter 2 from, counter 2 to, suffix and direction ("1", "-1" or "0"):
 * exactly eight results, or none (after a beep) when the pair is refused. */
VORIVUVA_API int32_t INP_ORE(const char* startText, const char* endText,
                             char* buffer, TGenCallbackProc callback);

/* Expands the seven parts of a range into its marker texts, each delivered
 * `copies` times in a row. Numbering "H" is hexadecimal, "O" octal, anything
 * else decimal. A range that would need more than 1,000,000 texts (copies
 * included) or 256 MiB is refused: the error box says so (language text
 * 6738) and nothing is delivered. */
VORIVUVA_API int32_t ORE_ATO(const char* prefix, const char* counter1From,
                             const char* counter1To, const char* middle,
                             const char* counter2From, const char* counter2To,
                             const char* suffix, const char* stepText,
                             const char* numbering, int32_t copies,
                             char* buffer, TGenCallbackProc callback);

/* Converts an older generator table (dBase III) into generator lines, one
 * result per converted record. When the table cannot be converted the error
 * box "Conversion not Possible !" is shown and exactly one empty result is
 * delivered. The folder argument is accepted for compatibility; the working
 * copy is made in a private folder under the system's temporary folder. */
VORIVUVA_API int32_t GEN_TXT(const char* tableFile, const char* folder,
                             char* buffer, TGenCallbackProc callback);

/* Receives one text appended by INARRAI. */
typedef void (*VorivuvaAppendProc)(void* list, const char* text);

/* Appends text to a list `copies` times in a row, with every character 160
 * turned into a blank; copies of 0 or less append nothing. The numbering is
 * not used. */
VORIVUVA_API int32_t INARRAI(const char* text, const char* numbering,
                             int32_t copies, void* list,
                             VorivuvaAppendProc append);

/* The base conversions write a zero-terminated result of at most
 * outSize - 1 characters into out and return the full length of the result
 * (like snprintf); out may be null when outSize is 0. */

/* Rewrites every digit run of text in hexadecimal ("H") or octal ("O"). */
VORIVUVA_API int32_t OTT_ESA(const char* text, const char* numbering,
                             char* out, int32_t outSize);
/* Decimal number text to hexadecimal text. */
VORIVUVA_API int32_t DEC_ESA(const char* numberText, char* out, int32_t outSize);
/* Decimal number text to octal text. */
VORIVUVA_API int32_t DEC_OTT(const char* numberText, char* out, int32_t outSize);

/* User-interface hooks the program installs at start: a modal error box
 * (returns when the user has closed it) and a beep of the given frequency and
 * duration. A null hook sends the message, or the beep, to standard error.
 * The error box gets the number of the program's language text that says
 * the message in the user's language, with its English wording as text; a
 * number of 0 means the text stands as it is. */
typedef void (*VorivuvaErrorBoxProc)(int32_t textNumber, const char* text);
typedef void (*VorivuvaBeepProc)(int32_t frequencyHz, int32_t durationMs);
VORIVUVA_API void VorivuvaSetUiHooks(VorivuvaErrorBoxProc errorBox,
                                     VorivuvaBeepProc beep);

#ifdef __cplusplus
}
#endif

#endif /* VORIVUVA_H */
