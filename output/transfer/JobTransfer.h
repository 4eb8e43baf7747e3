// Copying jobs with their generator, barcode format and picture files into
// a folder (export) and from such a folder into another installation
// (import), where the jobs are rewritten to point at the program's own
// "BarCodes" and "Pictures" folders.
#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class TTrPrj;

// How the commands ask and tell the operator: the message box's text,
// caption and Windows flag word in, the button identifier out.
using TAskOperator = std::function<int32_t(const QString& text, const QString& caption, int32_t flags)>;

// The program's message box.
TAskOperator MessageBoxOperator();

// Copies from/name to to/name as every save writes a file
// (WriteFileAtomically): a failed copy leaves no half file, a read-only
// file is refused, a link's target is replaced and the copy is on disk
// when it is done. A source and destination that are one file are
// refused. A failure is told to the operator, naming the file and the
// reason; the answer is false then.
bool CopyFileOrReport(const std::string& name, const std::filesystem::path& from, const std::filesystem::path& to,
                      const TAskOperator& ask);

// The job of a file, or nullptr after telling the operator that it is of
// another version. A damaged file raises the stream error.
std::unique_ptr<TTrPrj> ReadJobOrReport(const std::filesystem::path& fileName, const TAskOperator& ask);

// Copies the job file, its generator file and every barcode format and
// picture file of its attribute pool into destination; true when all were
// copied. A job or pool that cannot be read raises the stream error.
bool ExportJob(const std::string& fileName, const std::string& destination, const TAskOperator& ask);

// Copies the job file and its generator file into destination, its barcode
// format and picture files into the program folder's "BarCodes" and
// "Pictures", and rewrites the copied job to point there.
bool ImportJob(const std::string& fileName, const std::string& destination, const TAskOperator& ask);
