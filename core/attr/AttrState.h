// Program-wide state of the attribute sets.
#pragma once

// Set while a job file is read for export, so that the attribute sets read
// with it do not load their pictures. Whoever sets it clears it again, also
// when the read fails (PictureLoadingSuspension does both).
extern bool SuspendPictureLoading;

class PictureLoadingSuspension {
 public:
  PictureLoadingSuspension() : previous_(SuspendPictureLoading) { SuspendPictureLoading = true; }
  ~PictureLoadingSuspension() { SuspendPictureLoading = previous_; }
  PictureLoadingSuspension(const PictureLoadingSuspension&) = delete;
  PictureLoadingSuspension& operator=(const PictureLoadingSuspension&) = delete;

 private:
  bool previous_;
};
