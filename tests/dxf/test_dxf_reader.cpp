/*
 * Reads DXF text written to a temporary file through DXF_Object::CreateFromFile and checks the
 * resulting layers, entity lists and extents, along with the messages recorded by RecordingDxfUi.
 * Helper functions build the HEADER, TABLES, BLOCKS and ENTITIES sections as group-code and value
 * line pairs, so each test can vary one section. The reader's questions are answered from the
 * recorder's queue, OK when the queue is empty, and that answer decides whether reading goes on
 * after an entity error. The last test compares against a drawing written by an ezdxf script,
 * whose printed facts give the expected counts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "core/stream/StreamErrors.h"
#include "dxf/DxfTestSupport.h"
#include "support/TestSupport.h"

using testing_support::TempDir;
using testing_support::WriteFileBytes;

namespace {

class DxfReaderTest : public ::testing::Test {
 protected:
  // Each call overwrites the same d.dxf in the temp directory; skipped, when given, receives the
  // names of entity kinds the reader passed over.
  std::unique_ptr<DXF_Object> Read(const std::string& text, std::vector<std::string>* skipped = nullptr) {
    const auto file = dir_ / "d.dxf";
    WriteFileBytes(file, text);
    return DXF_Object::CreateFromFile(file, skipped, ui_);
  }
  // Adds up the entities of the named class list across all layers; layers without that list add
  // nothing.
  static size_t CountOf(const DXF_Object& dxf, const std::string& listName) {
    size_t n = 0;
    for (const auto& layer : dxf.Layers) {
      if (Entity_List* list = layer->ListNamed(listName)) n += list->Entities.size();
    }
    return n;
  }
  static const DXF_Layer* Layer(const DXF_Object& dxf, const std::string& name) {
    for (const auto& layer : dxf.Layers) {
      if (layer->Name == name) return layer.get();
    }
    return nullptr;
  }
  TempDir dir_;
  RecordingDxfUi ui_;
};

// std::to_string writes six decimals, so -1 becomes -1.000000, which the reader parses as a
// number.
std::string Header(double minX, double minY, double maxX, double maxY) {
  return Pairs({"0", "SECTION", "2", "HEADER", "9", "$EXTMIN", "10", std::to_string(minX), "20", std::to_string(minY),
                "9", "$EXTMAX", "10", std::to_string(maxX), "20", std::to_string(maxY), "0", "ENDSEC"});
}

std::string Tables() {
  // The second LAYER entry has a handle (group 5) but no name (group 2); the test below expects
  // its colour 5 to land on layer A.
  return Pairs({"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "A", "62", "3", "0",
                "LAYER", "5", "1F", "62", "5", "0", "ENDTAB", "0", "ENDSEC"});
}

std::string EmptyBlocks() { return Pairs({"0", "SECTION", "2", "BLOCKS", "0", "ENDSEC"}); }

std::string Entities(const std::vector<std::string>& pairs) {
  // ENDSEC and EOF are appended after the given pairs, so callers pass entity pairs only.
  std::vector<std::string> all{"0", "SECTION", "2", "ENTITIES"};
  all.insert(all.end(), pairs.begin(), pairs.end());
  all.insert(all.end(), {"0", "ENDSEC", "0", "EOF"});
  return Pairs(all);
}

TEST_F(DxfReaderTest, SectionsLayersAndSimpleEntities) {
  std::vector<std::string> skipped;
  auto dxf = Read(Header(-1, -2, 100, 50) + Tables() + EmptyBlocks() +
                      Entities({"0", "LINE", "8", "A", "62", "256", "10", "0", "20", "0", "11", "5", "21", "5",   //
                                "0", "SOLID", "10", "0", "20", "0", "11", "10", "21", "0", "12", "0", "22", "10",  //
                                "13", "10", "23", "10",                                                            //
                                "0", "TEXT", "10", "1", "20", "2", "40", "2.5", "1", "X1",                          //
                                "0", "HATCH", "8", "A"}),
                  &skipped);
  EXPECT_EQ(dxf->Name, "d.dxf");
  EXPECT_DOUBLE_EQ(dxf->ExtMin.x, -1);
  EXPECT_DOUBLE_EQ(dxf->ExtMax.y, 50);
  const DXF_Layer* a = Layer(*dxf, "A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->ColourNumber, 5);  // the second entry had no name: its colour went to A
  const auto* line = dynamic_cast<Line_*>(a->ListNamed("Line_")->Entities[0].get());
  ASSERT_NE(line, nullptr);
  // Colour 256 on the line means by layer, so the line takes A's final colour 5.
  EXPECT_EQ(line->ColourNumber, 5);
  EXPECT_DOUBLE_EQ(line->P2.y, 5);
  const DXF_Layer* unnamed = Layer(*dxf, "");  // entities without group 8
  ASSERT_NE(unnamed, nullptr);
  const auto* solid = dynamic_cast<Solid_*>(unnamed->ListNamed("Solid_")->Entities[0].get());
  ASSERT_NE(solid, nullptr);
  ASSERT_EQ(solid->VertexCount(), 4);
  EXPECT_DOUBLE_EQ(solid->Vertices[2].x, 10);  // corners 10, 11, 13, 12
  EXPECT_DOUBLE_EQ(solid->Vertices[2].y, 10);
  const auto* text = dynamic_cast<Text_*>(unnamed->ListNamed("Text_")->Entities[0].get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text, "X1");
  // Without group 11, the text's alignment point takes its insertion point, y = 2.
  EXPECT_DOUBLE_EQ(text->AlignPoint.y, 2);
  // HATCH is an entity kind the reader does not build: its name is reported in skipped and no
  // entity is made.
  EXPECT_EQ(skipped, std::vector<std::string>{"HATCH"});
  // No message in this file needed a pause.
  EXPECT_EQ(ui_.waits, 0);
}

TEST_F(DxfReaderTest, MissingSectionsAndExtents) {
  // Header extents (0, 0) count as missing: scanned, keeping the origin inside.
  auto dxf = Read(Header(0, 0, 100, 50) + Tables() + EmptyBlocks() +
                  Entities({"0", "POINT", "10", "20", "20", "-5"}));
  EXPECT_TRUE(ui_.Saw("think:File contained no Max/Min extents. Scanning..."));
  // The scan reaches the point's y = -5, while max x stays 100 even though the only point has x =
  // 20.
  EXPECT_DOUBLE_EQ(dxf->ExtMin.y, -5);
  EXPECT_DOUBLE_EQ(dxf->ExtMax.x, 100);

  RecordingDxfUi ui;
  // Replacing the fixture's recorder with a fresh one clears the earlier events.
  ui_ = ui;
  auto noHeader = Read(Tables() + EmptyBlocks() + Entities({"0", "POINT", "10", "1", "20", "1"}));
  EXPECT_TRUE(ui_.Saw("think:No Header or invalid Header section in DXF file"));
  EXPECT_EQ(CountOf(*noHeader, "Point_"), 1u);

  ui_ = RecordingDxfUi();
  // A CLASSES section right after the header stops the reader from finding TABLES, BLOCKS and
  // ENTITIES: three messages follow and no point is read.
  auto classes = Read(Header(1, 1, 2, 2) + Pairs({"0", "SECTION", "2", "CLASSES", "0", "ENDSEC"}) + Tables() +
                      EmptyBlocks() + Entities({"0", "POINT", "10", "1", "20", "1"}));
  EXPECT_TRUE(ui_.Saw("think:No Layers or invalid Tables section in DXF file"));
  EXPECT_TRUE(ui_.Saw("think:No Blocks or invalid Blocks section in DXF file"));
  EXPECT_TRUE(ui_.Saw("error:No Entities or invalid Entities section in DXF file"));
  EXPECT_EQ(CountOf(*classes, "Point_"), 0u);
  // Two pauses of 1500 ms each add up to 3000.
  EXPECT_EQ(ui_.waits, 2 * 1500);

  // A file that does not exist throws a stream error instead of returning an object.
  EXPECT_THROW(DXF_Object::CreateFromFile(dir_ / "missing.dxf", nullptr, ui_), EStreamError);
}

TEST_F(DxfReaderTest, EntityErrorsAskToContinue) {
  const std::string bad = Header(1, 1, 9, 9) + Tables() + EmptyBlocks() +
                          Entities({"0", "CIRCLE", "10", "abc", "40", "1",  //
                                    "0", "POINT", "10", "3", "20", "4"});
  auto dxf = Read(bad);
  ASSERT_EQ(ui_.events.size() >= 1, true);
  // The circle's bad x value raises a question with the line number appended, and the empty answer
  // queue means OK.
  EXPECT_TRUE(ui_.Saw("ask:Invalid Floating point conversion\r\nError occured at or near line number "));
  EXPECT_EQ(CountOf(*dxf, "Point_"), 1u);  // the reading went on after OK

  ui_ = RecordingDxfUi();
  // Cancel on the first question ends reading with User aborted, so the point after the circle is
  // lost.
  ui_.answers = {false};
  auto aborted = Read(bad);
  EXPECT_TRUE(ui_.Saw("error:User aborted"));
  EXPECT_EQ(CountOf(*aborted, "Point_"), 0u);
}

TEST_F(DxfReaderTest, LinesAndNumbers) {
  // Leading blanks before a group code, empty lines, a long value line.
  std::string text = Header(1, 1, 9, 9) + Tables() + EmptyBlocks();
  // The empty line and the blanks before 0 are passed over, and the 300-character value is cut to
  // 255 characters.
  text += Pairs({"0", "SECTION", "2", "ENTITIES", "", "  0", "TEXT", "10", "1", "20", "1", "40", "1", "1",
                 std::string(300, 'x'), "0", "ENDSEC"});
  auto dxf = Read(text);
  const auto* t = dynamic_cast<Text_*>(Layer(*dxf, "")->ListNamed("Text_")->Entities[0].get());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Text.size(), 255u);

  // CR-only line ends make one long line: no entities.
  ui_ = RecordingDxfUi();
  std::string crOnly = Entities({"0", "POINT", "10", "1", "20", "1"});
  for (size_t i = 0; i + 1 < crOnly.size(); ++i) {
    // Removing each LF leaves CR alone as the line end, which the reader does not split on.
    if (crOnly[i] == '\r' && crOnly[i + 1] == '\n') crOnly.erase(i + 1, 1);
  }
  Read(crOnly);
  EXPECT_TRUE(ui_.Saw("error:No Entities or invalid Entities section in DXF file"));

  // A failed number does not spoil what follows in the same block of the file.
  ui_ = RecordingDxfUi();
  auto after = Read(Header(1, 1, 9, 9) + Tables() + EmptyBlocks() +
                    Entities({"0", "POINT", "62", "x", "0", "POINT", "10", "1", "20", "1"}));
  EXPECT_TRUE(ui_.Saw("ask:Invalid Integer conversion"));
  EXPECT_EQ(CountOf(*after, "Point_"), 1u);
}

TEST_F(DxfReaderTest, PolylinesAndMeshes) {
  std::vector<std::string> poly{"0", "POLYLINE", "8", "P", "66", "1", "70", "0"};
  auto vertex = [&](double x, double y, const std::string& flags) {
    poly.insert(poly.end(), {"0", "VERTEX", "10", std::to_string(x), "20", std::to_string(y), "70", flags});
  };
  vertex(0, 0, "0");
  vertex(5, 0, "0");
  // The last vertex repeats the first, so the polyline closes and keeps two vertices.
  vertex(0, 0, "0");
  poly.insert(poly.end(), {"0", "SEQEND"});
  // A 3 x 4 mesh with 11 vertices makes nothing and says nothing.
  poly.insert(poly.end(), {"0", "POLYLINE", "8", "M", "66", "1", "70", "16", "71", "3", "72", "4"});
  // Vertex flag 64 marks mesh vertices, and 11 of them fall one short of 3 x 4 = 12.
  for (int i = 0; i < 11; ++i) vertex(i, 0, "64");
  poly.insert(poly.end(), {"0", "SEQEND"});
  // A polyface whose face names vertex 9 of 3 is an entity error.
  poly.insert(poly.end(), {"0", "POLYLINE", "8", "F", "66", "1", "70", "64"});
  // Flag 192 makes position vertices and flag 128 a face record, whose indexes 1, 2 and 9 name
  // vertices by position.
  for (int i = 0; i < 3; ++i) vertex(i, i, "192");
  poly.insert(poly.end(), {"0", "VERTEX", "10", "0", "20", "0", "70", "128", "71", "1", "72", "2", "73", "9"});
  poly.insert(poly.end(), {"0", "SEQEND"});
  auto dxf = Read(Header(1, 1, 9, 9) + Tables() + EmptyBlocks() + Entities(poly));
  const auto* p = dynamic_cast<Polyline_*>(Layer(*dxf, "P")->ListNamed("Polyline_")->Entities[0].get());
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->Closed);
  EXPECT_EQ(p->VertexCount(), 2);
  // No entity lists exist on M, because the short mesh was dropped.
  EXPECT_EQ(Layer(*dxf, "M")->EntityListCount(), 0);
  EXPECT_TRUE(ui_.Saw("ask:Error reading POLYLINE entity"));

  std::vector<std::string> big{"0", "POLYLINE", "66", "1", "70", "0"};
  // 8193 vertices is one more than the limit of 8192.
  for (int i = 0; i < 8193; ++i) big.insert(big.end(), {"0", "VERTEX", "10", "1", "20", std::to_string(i)});
  big.insert(big.end(), {"0", "SEQEND"});
  ui_ = RecordingDxfUi();
  Read(Header(1, 1, 9, 9) + Tables() + EmptyBlocks() + Entities(big));
  EXPECT_TRUE(ui_.Saw("ask:Polyline contained more than 8192 vertices"));
}

TEST_F(DxfReaderTest, BlocksAndInserts) {
  // Block B contains an insert of B itself, so B's definition refers back to its own name.
  const std::string blocks = Pairs({"0", "SECTION", "2", "BLOCKS",                                        //
                                    "0", "BLOCK", "8", "0", "2", "B", "10", "1", "20", "1",               //
                                    "0", "LINE", "10", "0", "20", "0", "11", "1", "21", "1",               //
                                    "0", "INSERT", "2", "B", "10", "0", "20", "0",                        //
                                    "0", "ENDBLK", "0", "ENDSEC"});
  auto dxf = Read(Header(1, 1, 9, 9) + Tables() + blocks +
                  Entities({"0", "INSERT", "8", "A", "66", "1", "2", "B", "10", "5", "20", "5",  //
                            "0", "ATTRIB", "8", "Q", "2", "TAG", "1", "V", "10", "5", "20", "5",    //
                            "0", "SEQEND",                                                           //
                            "0", "INSERT", "2", "NOPE", "10", "0", "20", "0"}));
  // The block that inserts itself is reported, not followed forever; the
  // unknown block gets the reader's message.
  EXPECT_TRUE(ui_.Saw("ask:Block B inserts itself"));
  EXPECT_TRUE(ui_.Saw("ask:Cannot reference an undefined BLOCK\r\n\r\n(File may not have been saved with BLOCKs)\r\n"));
  EXPECT_NE(Layer(*dxf, "Q"), nullptr);  // the attribute's layer exists all the same
  EXPECT_EQ(CountOf(*dxf, "Block_"), 1u);
  // Both inserts are dropped, the one of B because B inserts itself and the one of NOPE because no
  // such block exists; block B itself is kept.
  EXPECT_EQ(CountOf(*dxf, "Insert_"), 0u);
}

TEST_F(DxfReaderTest, ZeroExtrusionDropsOnlyThatEntity) {
  auto dxf = Read(Header(1, 1, 9, 9) + Tables() + EmptyBlocks() +
                  Entities({"0", "CIRCLE", "10", "0", "20", "0", "40", "1", "210", "0", "220", "0", "230", "0",  //
                            "0", "POINT", "10", "1", "20", "1"}));
  EXPECT_TRUE(ui_.Saw("plain:"));
  EXPECT_EQ(CountOf(*dxf, "Circle_"), 0u);
  EXPECT_EQ(CountOf(*dxf, "Point_"), 1u);
}

TEST_F(DxfReaderTest, TruncatedFilesEndWithAnError) {
  const std::string whole = Header(1, 1, 9, 9) + Tables() + EmptyBlocks() +
                            Entities({"0", "LINE", "10", "0", "20", "0", "11", "1", "21", "1"});
  // Cutting at every seventh byte, starting from an empty file, checks that no exception escapes
  // the read of any truncated file.
  for (size_t cut = 0; cut < whole.size(); cut += 7) {
    // A fresh recorder for each cut keeps the answer queue empty, so every question is answered
    // OK.
    ui_ = RecordingDxfUi();
    EXPECT_NO_THROW(Read(whole.substr(0, cut)));
  }
}

}  // namespace

namespace {

TEST(DxfReaderOutside, DrawingWrittenByEzdxf) {
  TempDir dir;
  const auto file = dir / "r12.dxf";
  // TRL_TEST_DATA_DIR locates the script, which writes the drawing to the file and prints the
  // facts the reader should reproduce.
  const auto script = std::string(TRL_TEST_DATA_DIR) + "/dxf/make_r12.py";
  const auto result = testing_support::RunCommand(testing_support::Python() + " " + testing_support::QuoteArg(script) +
                                                  " " + testing_support::QuoteArg(file.string()));
  // A failing script shows its output in the failure message.
  ASSERT_EQ(result.exitCode, 0) << result.output;

  RecordingDxfUi ui;
  std::vector<std::string> skipped;
  auto dxf = DXF_Object::CreateFromFile(file, &skipped, ui);
  std::istringstream facts(result.output);
  std::string word;
  std::map<std::pair<std::string, std::string>, size_t> expected;
  size_t layers = 0, blocks = 0;
  int marksColour = -1;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  // The output is read word by word: the keywords layers, blocks, colour, extents and entities are
  // followed by their values, and other words are passed over.
  while (facts >> word) {
    if (word == "layers") facts >> layers;
    if (word == "blocks") facts >> blocks;
    if (word == "colour") facts >> marksColour;
    if (word == "extents") facts >> minX >> minY >> maxX >> maxY;
    if (word == "entities") {
      std::string layer, kind;
      size_t n = 0;
      facts >> layer >> kind >> n;
      expected[{layer, kind}] = n;
    }
  }
  // ezdxf lists the layers of the table; the reader has those plus none other
  // for this drawing (every entity names a table layer).
  size_t tableLayers = 0;
  std::map<std::pair<std::string, std::string>, size_t> found;
  size_t blockCount = 0;
  for (const auto& layer : dxf->Layers) {
    // Every layer the reader made counts, so an extra layer breaks the match with the table count.
    ++tableLayers;
    for (size_t i = 0; i < layer->EntityLists.size(); ++i) {
      for (const auto& entity : layer->EntityLists[i]->Entities) {
        if (const auto* block = dynamic_cast<const Block_*>(entity.get())) {
          // Layout blocks ($Model_Space, *Paper_Space) are not drawing blocks.
          if (block->Name.empty() || (block->Name[0] != '$' && block->Name[0] != '*')) ++blockCount;
          continue;
        }
        // Entities are keyed by layer name and DXF name, matching the script's entities lines.
        found[{layer->Name, entity->DXFName()}]++;
      }
    }
  }
  EXPECT_EQ(tableLayers, layers);
  for (const auto& layer : dxf->Layers) {
    if (layer->Name == "MARKS") {
      EXPECT_EQ(layer->ColourNumber, marksColour);
    }
  }
  EXPECT_EQ(blockCount, blocks);
  // The maps must match exactly, so any missing or extra kind on any layer fails the test.
  EXPECT_EQ(found, expected);
  // ezdxf leaves the header extents unset, so the reader scans; blocks and
  // their contents stay out.
  EXPECT_TRUE(ui.Saw("think:File contained no Max/Min extents. Scanning..."));
  // Extents found by scanning are compared within 1e-6.
  EXPECT_NEAR(dxf->ExtMin.x, minX, 1e-6);
  EXPECT_NEAR(dxf->ExtMin.y, minY, 1e-6);
  EXPECT_NEAR(dxf->ExtMax.x, maxX, 1e-6);
  EXPECT_NEAR(dxf->ExtMax.y, maxY, 1e-6);
}

}  // namespace
