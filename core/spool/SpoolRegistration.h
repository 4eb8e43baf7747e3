#pragma once

// Registers the spool file classes: TFileSpool (1280), TFilePiastraIdx (1290).
void RegisterSpoolClasses();
