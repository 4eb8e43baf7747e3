// Names of the files the program keeps beside itself.
#pragma once

#include <filesystem>
#include <string>

// The program's file name in the program folder.
std::filesystem::path ProgramFileName();

// The program's file name with its extension replaced (".ini", ".def").
std::filesystem::path ProgramFileWithExtension(const std::string& extension);
