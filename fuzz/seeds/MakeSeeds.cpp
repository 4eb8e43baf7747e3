// Writes the seed inputs of the fuzz targets with the program's own writers:
// a job with its generator, a spool file, barcode files and the metafiles
// they write, device, settings, INI and job order files, presets and the
// clipboard file; the ranges are texts of their own. Files the build has
// already written (archive, language files, test drawings, pictures) are
// copied by the build script beside these.
//
// usage: trl_fuzz_seeds OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/DeviceFile.h"
#include "app/widgets/MainIni.h"
#include "app/analysis/PathList.h"
#include "app/widgets/SettingsFile.h"
#include "core/Registration.h"
#include "core/barcode/BaseCodBar.h"
#include "core/convert/ConvPresets.h"
#include "core/generator/GenMng.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/Commessa.h"
#include "core/model/JobFile.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "platform/clipboard/ClipboardAccess.h"
#include "core/settings/GlobalSettings.h"
#include "core/spool/FileSpool.h"
#include "core/stream/ObjectStream.h"
#include "core/stream/StreamClassTable.h"
#include "fuzz/support/FuzzSupport.h"
#include "jobs/JobBuilders.h"
#include "platform/clipboard/ClipboardFormats.h"
#include "platform/ini/IniFile.h"
#include "platform/print/DeviceMode.h"
#include "platform/xls/Biff8Writer.h"
#include "platform/xls/XlsReport.h"

namespace fs = std::filesystem;

namespace {

// The output folder from the command line; Write puts each seed at out/target/name, one sub-folder
// per fuzz target.
fs::path out;

// Gives an empty string when the file cannot be opened, so a file a writer did not produce becomes
// an empty seed.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& target, const std::string& name, const std::string& bytes) {
  fs::create_directories(out / target);
  std::ofstream file(out / target / name, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The first byte of an input that picks a reader or a mode.
std::string Tag(int value) { return std::string(1, static_cast<char>(value)); }

// Puts fuzz::kSeparator between parts so a target's Split gets them back in order: Joined({"a",
// "", "b"}) gives "a" SEP SEP "b", which Split with 3 parts returns as "a", "", "b". A part
// holding the separator text would be cut there.
std::string Joined(const std::vector<std::string>& parts) {
  std::string all;
  for (size_t i = 0; i < parts.size(); ++i) all += (i == 0 ? "" : std::string(fuzz::kSeparator)) + parts[i];
  return all;
}

// On P1, article 1 goes to position 0 and article 0 to position 2; on P2, article 0 goes to
// position 1. The field set to "X1" has the same text as the first generator row's first value,
// and the clipboard and preset seeds reuse that field.
std::unique_ptr<TTrPrj> TwoPlateJob() {
  auto job = std::make_unique<TTrPrj>();
  job->Name = "Cabinet 4";
  job->Notes = "Line 2";
  job->AddArticle(job_builders::StripArticle("A1", 2));
  job->AddArticle(job_builders::StripArticle("B2", 1));
  job->UpdateArticleList();
  TPiastra* first = job->AddPlate(job_builders::RowPlate(3));
  first->Name = "P1";
  job_builders::Place(*first, job->Article(1), {0});
  job_builders::Place(*first, job->Article(0), {2});
  first->Anchor(2)->StripField(1)->SetText("X1");
  TPiastra* second = job->AddPlate(job_builders::RowPlate(3));
  second->Name = "P2";
  job_builders::Place(*second, job->Article(0), {1});
  job->Generator->Rows->Insert(job_builders::Row("X1", "G", "H1").release());
  job->Generator->Rows->Insert(job_builders::Row("A001").release());
  return job;
}

// Declared ahead because JobSeeds passes it the generator bytes it has just read.
void ImportSeeds(const std::string& genBytes);

// SaveJobFile also writes a generator file at GeneratorFileName(file); targets that take a job
// with its generator get both joined, single-file targets one each.
void JobSeeds(TTrPrj& job) {
  const fs::path file = fuzz::Folder() / "job.tlv";
  SaveJobFile(job, file);
  const std::string jobBytes = Read(file);
  const std::string genBytes = Read(GeneratorFileName(file));
  Write("job_file", "two-plates", Joined({jobBytes, genBytes}));
  Write("gen_file", "two-rows", genBytes);
  Write("object_stream", "job", jobBytes);
  Write("object_stream", "generator", genBytes);
  Write("job_transfer", "two-plates", Joined({jobBytes, genBytes}));
  Write("job_header", "two-plates", jobBytes);
  ImportSeeds(genBytes);
}

// The pool and articles are deep copies, and each copied article is then pointed at the spool's
// own pool instead of the job's; the index is built only after both plates are added.
void SpoolSeeds(const TTrPrj& job) {
  std::unique_ptr<TFileSpool> spool = TFileSpool::Create();
  spool->JobName = job.Name;
  spool->JobDescription = job.Notes;
  spool->ArticleList = job.ArticleList;
  spool->Pool = DeepCopy(*job.SharedPool);
  spool->Articles = DeepCopy(*job.Articles);
  for (int32_t i = 0; i < spool->Articles->Count(); ++i) {
    spool->Articles->ItemAs<TArticolo>(i)->SetSharedPool(spool->Pool.get());
  }
  spool->AddPlateCopy(*job.Plate(0));
  spool->AddPlateCopy(*job.Plate(1));
  spool->BuildIndex();
  const fs::path file = fuzz::Folder() / "job.spl";
  SaveSpoolFile(*spool, file);
  Write("spool_file", "two-pages", Read(file));
  Write("object_stream", "spool", Read(file));
}

// The format and file names match those the clipboard_file target registers, which reads the low
// bit of the first byte: Tag(0) replays a field paste into a job, Tag(1) a row paste. Each copy's
// file is read at once because the row copy writes the same file.
void ClipboardSeeds(TTrPrj& job) {
  TMemoryClipboard clipboard;
  SetProgramClipboard(&clipboard);
  ClipboardFormatJob = RegisterClipboardFormat("TRL_2000_LAV");
  ClipboardFormatGen = RegisterClipboardFormat("TRL_2000_GEN");
  ClipboardFileName = (fuzz::Folder() / "Clp.tmp").string();
  job.SelectField(job.Plate(0)->Anchor(2)->StripField(1));
  job.CopySelection();
  Write("clipboard_file", "fields", Tag(0) + Read(ClipboardFileName));
  // Every row is marked so CopyMarkedRows copies all of them.
  for (int32_t i = 0; i < job.Generator->RowCount(); ++i) job.Generator->Row(i)->Marked = true;
  job.Generator->CopyMarkedRows();
  Write("clipboard_file", "rows", Tag(1) + Read(ClipboardFileName));
  // The clipboard is a local of this function, so the program must not keep pointing at it after
  // return.
  SetProgramClipboard(nullptr);
}

// Every registered barcode class as a barcode file, and the metafiles a
// barcode writes.
void BarcodeSeeds() {
  // Codes without a class, with a class that is not streamable, or whose object is not a barcode
  // are skipped. Only the first sample text a barcode accepts is drawn; a barcode accepting none
  // gets only its barcode file seed.
  for (uint16_t code = 5010; code < 5040; ++code) {
    const TStreamClass* cls = StreamClassTable().FindByCode(code);
    if (cls == nullptr || !cls->streamable) continue;
    std::unique_ptr<TStreamableObject> obj = cls->create();
    auto* barcode = dynamic_cast<TBaseCodBar*>(obj.get());
    if (barcode == nullptr) continue;
    barcode->SetDefaults();
    std::unique_ptr<TObjectStream> stream = TObjectStream::CreateMemory();
    stream->Put(*barcode);
    Write("barcode_file", std::to_string(code), stream->MemoryBytes());
    for (const char* text : {"1234567", "123456789012", "A1234B", "ABC-123"}) {
      if (!barcode->IsValidText(text)) continue;
      int16_t error = 0;
      const fs::path wmf = fuzz::Folder() / "code.wmf";
      const fs::path emf = fuzz::Folder() / "code.emf";
      barcode->SaveWmfFile(wmf, true, text, error);
      if (error == kBarcodeNoError) {
        Write("wmf", std::to_string(code), Tag(0) + Read(wmf));
        Write("picture", std::to_string(code) + ".wmf", Tag(4) + Read(wmf));
      }
      barcode->SaveEmfFile(emf, text, error);
      if (error == kBarcodeNoError) {
        Write("emf", std::to_string(code), Read(emf));
        Write("picture", std::to_string(code) + ".emf", Tag(5) + Read(emf));
      }
      break;
    }
  }
}

// Both saves use one path, and the "names" seed reuses the numbered file's bytes, so it differs
// from "numbered" only in its first byte.
void DeviceAndSettingsSeeds() {
  TDeviceSettings settings;
  settings.Orientation = 2;
  settings.PaperWidth = 2100;
  settings.PaperHeight = 2970;
  settings.Options = {{"media", "A4"}, {"sides", "one-sided"}};
  TPrinterObject printer;
  printer.SetPrinter("Labels", "raw", "lpd://host/q", TDeviceMode::FromSettings(settings));
  const fs::path file = fuzz::Folder() / "device.cfg";
  SaveDeviceFile(file, printer);
  Write("device_files", "printer", Tag(0) + Read(file));
  SaveDeviceFileN(file, printer);
  Write("device_files", "numbered", Tag(1) + Read(file));
  Write("device_files", "names", Tag(3) + Read(file));
  Write("settings_file", "defaults", BuildSettingsRecord());
}

// The order keeps a pointer to the job, not a copy; the file path set here stays on the job
// afterwards.
void IniSeeds(TTrPrj& job) {
  const fs::path file = fuzz::Folder() / "program.ini";
  TIniFile ini(file);
  WriteCloseKeys(ini, 2, TDockState{}, true, false);
  AddRecentFile(ini, "C:\\Jobs\\a.tlv");
  WriteWindowPlacement(ini, TWindowPlacement{10, 20, 800, 600, true, true});
  Write("ini_files", "program", Read(file));
  TCommessa order;
  order.Client = "Client";
  order.Descr = "Order";
  job.FilePath = "C:\\Jobs\\Cabinet 4.tlv";
  order.Jobs.push_back(&job);
  const fs::path cms = fuzz::Folder() / "order.cms";
  order.SaveToFile(cms);
  Write("ini_files", "order", Read(cms));
}

// Saves a preset from the field set to "X1" in TwoPlateJob and seeds whatever the article's
// presets file then holds.
void PresetSeeds(const TTrPrj& job) {
  TArticolo& article = *job.Article(0);
  article.SaveFieldPreset(*job.Plate(0)->Anchor(2)->StripField(1));
  Write("presets", "article", Read(article.PresetsFileName()));
}

void ConversionSeeds() {
  TConvMng presets;
  auto preset = std::make_unique<TConvInfo>();
  preset->Name = "Terminals";
  preset->HeaderLine = true;
  preset->Sort = true;
  preset->Text = {true, 1, 8};
  preset->Group = {true, 10, 12};
  preset->Repeat = {true, 14, 15};
  presets.Append(std::move(preset));
  const fs::path file = fuzz::Folder() / "ConvTxt.cfg";
  SaveConvPresets(presets, file);
  // The text part starts with a header row, matching HeaderLine, and mixes CRLF and bare LF line
  // ends.
  Write("conv_presets", "one-preset", Joined({Read(file), "Marker  Grp Rp\r\nX1-1     G1  2\r\nX1-2     G1  1\n"}));
}

// UTF-16LE text with a byte order mark, as the copy utility's INI is kept.
std::string Utf16(const std::string& text) {
  // Widens each byte with a zero high byte, which is UTF-16LE only for ASCII text: "A" becomes FF
  // FE 41 00.
  std::string bytes = "\xff\xfe";
  for (char c : text) bytes += std::string{c, '\0'};
  return bytes;
}

void ListSeeds() {
  Write("filter_list", "slots", Joined({"  TB\r\n\r\nKX\nA B\nlast\nextra\n", "KX"}));
  Write("copy_ini", "two-copies",
        Utf16(";copy\r\n[AppInfo]\r\nAPP_TITLE=Copy\r\nMODEL_NAME=Model X\r\n[CopyInfo]\r\nCount=2\r\n"
              "Name1=First\r\nName2=Second\r\n"));
}

// Each first part starts with its tag byte, and empty strings stay empty parts between separators,
// so every generator_engines seed here splits into eight pieces.
void TextSeeds() {
  Write("range_parser", "digits", Joined({Tag(0) + "A1-01", "A1-20"}));
  Write("range_parser", "letters", Joined({Tag(1) + "X1.5A", "X3.5F"}));
  Write("range_parser", "decimal", Joined({Tag(0) + "0.5", "10.5"}));
  Write("generator_engines", "built-in", Joined({Tag(0x20) + "K", "1", "10", "-", "A", "C", "", "1"}));
  Write("generator_engines", "library", Joined({Tag(0x23) + "K", "007", "012", "-", "", "", "x", "2"}));
  Write("generator_engines", "hex", Joined({Tag(0x44) + "", "9", "1F", "", "", "", "", "1"}));
}

// The generator imports, the semicolon-separated job files and the grid's
// workbooks.
void ImportSeeds(const std::string& genBytes) {
  // The generator-file import gets the very bytes JobSeeds read; the csv_job seeds carry no tag
  // byte, and the first has a quoted field with a semicolon inside.
  const std::string fixed = "K1         H1          H2          R  2   A-1||A-2\r\n\r\nK2                                        B\r\n";
  Write("gen_imports", "fixed-text", Tag(0x00) + fixed);
  Write("gen_imports", "table-lines",
        Tag(0x05) + "'K','H1','H2','A','1','9','','','','','1.00','R','2','A1','A9','D'\n'','','','','','','','','','','x','','?','','',''");
  Write("gen_imports", "generator-file", Tag(0x0A) + genBytes);
  Write("csv_job", "fixed-rows", "K1;\"H;1\";;R;2;A||B;S;;H\r\nK2;;;;1;C\r\n");
  Write("csv_job", "strips", "G;;;;1;A;S;4\r\nG;;;;2;B;;3\r\nG;;;;1;C;;0;O\r\n");
  TXlsRows sheet;
  // Each row has four cells: text in the first, numbers in the third and fourth, the second left
  // as constructed. The u16string copies byte by byte, which suits ASCII only.
  for (const char* start : {"001", "A1", "X"}) {
    std::vector<TXlsCell> row(4);
    row[0].Type = TXlsCell::Kind::Text;
    row[0].Text = std::u16string(start, start + std::char_traits<char>::length(start));
    row[2].Type = TXlsCell::Kind::Number;
    row[2].Number = 2;
    row[3].Type = TXlsCell::Kind::Number;
    row[3].Number = 0.5;
    sheet.push_back(row);
  }
  Write("xls_workbook", "three-rows", BuildWorkbook(sheet));
  std::string report = XlsSheetHeader(2, 3);
  // Six cells follow the header, one empty and one holding non-ASCII UTF-8 bytes.
  for (const char* cell : {"001", "", "2", "A1", "B\xc3\xbc", "0.5"}) AppendXlsCell(report, cell);
  Write("xls_report", "two-rows", report + XlsReportEnd());
  Write("xls_report", "error", XlsErrorReport(-7, TXlsStep::Open));
}

// The small text files of the program folder: the job analysis's path list
// as its window writes it, and the correction and calibration files as the
// tests write them (the program only reads those).
void ProgramFolderSeeds() {
  Write("path_list", "three-paths",
        PathListBytes({{QString("/home/user/Jobs"), QString::fromUtf8("C:\\Lavori\\Quadro n\xc2\xb0" "4"), QString("Computer")}, false},
                      1252));
  Write("correction_files", "both", Joined({"200\r\n-15\r\n", " 30 \n\t0\n"}));
  // The text has a comment line, a blank line, a decimal length and a lower-case axis letter.
  Write("calibration_articles", "three-articles",
        "; axis start length names\r\nX 20 100 Striscia|Strip\r\n\r\nY 5 50.25 Solo\r\ny 7 80 Lunga|Long|Lang\r\n");
}

}  // namespace

// Init comes first: seeds are written through its private folder and the barcode loop looks
// classes up in the table it fills. JobSeeds runs before the steps that select a field, mark rows
// or set the file path, so the saved job has none of those changes.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  out = argv[1];
  fuzz::Init();
  job_builders::UseTexts({{6442, "Strip "}, {6443, " marker "}});
  std::unique_ptr<TTrPrj> job = TwoPlateJob();
  JobSeeds(*job);
  SpoolSeeds(*job);
  ClipboardSeeds(*job);
  BarcodeSeeds();
  DeviceAndSettingsSeeds();
  IniSeeds(*job);
  PresetSeeds(*job);
  ConversionSeeds();
  ListSeeds();
  TextSeeds();
  ProgramFolderSeeds();
  return 0;
}
