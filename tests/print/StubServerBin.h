// A ServerBin folder for a private cupsd: stub "usb" and "socket" backends
// (cupsd refuses a device URI whose backend it cannot execute, and the
// system's usb backend is for root only) beside links to the system's
// daemon, filter, driver and other folders.
#pragma once

#include <filesystem>
#include <string>

// Builds the folder and answers the cups-files.conf line that names it.
std::string MakeStubServerBin(const std::filesystem::path& folder);
