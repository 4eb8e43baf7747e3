/*
 * Reads the line-based catalogue description and checks it. Parser walks the lines, skipping
 * blanks and lines starting with #. A [family|plate|article name] header appends a new spec, and
 * the following key = value lines fill that spec; before any header only title is allowed. Numeric
 * values are whole int32 words separated by whitespace. ReadCatalogueSource then checks families,
 * plates and articles for duplicate names ignoring ASCII case, missing values, split family groups
 * and unknown references. Every error throws ECatalogueSource naming the file and a line.
 */
#include "catalogue/CatalogueSource.h"

#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/text/AsciiCase.h"

namespace {

const std::array<const char*, kCatalogueLanguages> kLanguageKeys = {"IT", "EN", "FR", "SP", "DE", "RU", "PL", "CZ"};

// Trims spaces, tabs and carriage returns, so Windows line endings parse too; an all-blank line
// becomes empty.
std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Answers the 0-based index into kLanguageKeys, or -1 for any other key; language numbers
// elsewhere are this index plus one.
int LanguageIndex(const std::string& key) {
  for (int i = 0; i < kCatalogueLanguages; ++i) {
    if (key == kLanguageKeys[static_cast<size_t>(i)]) return i;
  }
  return -1;
}

class Parser {
 public:
  explicit Parser(std::filesystem::path file) : file_(std::move(file)) {}

  TCatalogueSource Run() {
    std::ifstream in(file_);
    if (!in) throw ECatalogueSource(file_.string() + ": cannot be read");
    std::string raw;
    // line_ counts every line, skipped ones included, so messages point at the real line of the
    // file.
    while (std::getline(in, raw)) {
      ++line_;
      const std::string text = Trim(raw);
      // Only a whole line can be a comment; a # after a value stays part of the value.
      if (text.empty() || text[0] == '#') continue;
      if (text.front() == '[') {
        Section(text);
      } else {
        KeyValue(text);
      }
    }
    return std::move(out_);
  }

  [[noreturn]] void Fail(const std::string& message, int line = 0) const {
    throw ECatalogueSource(file_.filename().string() + ":" + std::to_string(line != 0 ? line : line_) + ": " +
                           message);
  }

 private:
  enum class In { Top, Family, Plate, Article };

  void Section(const std::string& text) {
    if (text.back() != ']') Fail("a section header ends with ]");
    const std::vector<std::string> words = Words(text.substr(1, text.size() - 2));
    // A header needs exactly two words, so "[article A 1]" and "[plate]" both fail.
    if (words.size() != 2) Fail("a section header is [family|plate|article <name>]");
    if (words[0] == "family") {
      in_ = In::Family;
      out_.families.push_back(TFamilySpec{});
      out_.families.back().code = words[1];
      out_.families.back().line = line_;
    } else if (words[0] == "plate") {
      in_ = In::Plate;
      out_.plates.push_back(TPlateSpec{});
      out_.plates.back().name = words[1];
      out_.plates.back().line = line_;
    } else if (words[0] == "article") {
      in_ = In::Article;
      out_.articles.push_back(TArticleSpec{});
      out_.articles.back().code = words[1];
      // An article's name defaults to its code until a name key sets it.
      out_.articles.back().name = words[1];
      out_.articles.back().line = line_;
    } else {
      Fail("unknown section " + words[0]);
    }
  }

  void KeyValue(const std::string& text) {
    // Splits at the first '=', so a value may itself contain '='.
    const size_t eq = text.find('=');
    if (eq == std::string::npos) Fail("expected key = value");
    const std::string key = Trim(text.substr(0, eq));
    const std::string value = Trim(text.substr(eq + 1));
    switch (in_) {
      case In::Top:
        if (key != "title") Fail("unknown key " + key);
        out_.title = value;
        break;
      case In::Family:
        FamilyKey(out_.families.back(), key, value);
        break;
      case In::Plate:
        PlateKey(out_.plates.back(), key, value);
        break;
      case In::Article:
        ArticleKey(out_.articles.back(), key, value);
        break;
    }
  }

  void FamilyKey(TFamilySpec& f, const std::string& key, const std::string& value) {
    // Any language key takes "<short name> | <path>" split at the first bar; a repeated key
    // overwrites the earlier one.
    if (key == "filter") {
      f.filterTag = value;
      return;
    }
    const int lang = LanguageIndex(key);
    if (lang < 0) Fail("unknown family key " + key);
    const size_t bar = value.find('|');
    if (bar == std::string::npos) Fail("a family text is <short name> | <path>");
    f.shortNames[static_cast<size_t>(lang)] = Trim(value.substr(0, bar));
    f.paths[static_cast<size_t>(lang)] = Trim(value.substr(bar + 1));
  }

  void PlateKey(TPlateSpec& p, const std::string& key, const std::string& value) {
    if (key == "card") {
      Numbers(value, {&p.width, &p.height});
    } else if (key == "grid") {
      // Six numbers in this order, for example "grid = 3 10 500 1000 4000 2500" for 3 columns, 10
      // rows, origin (500, 1000) and steps 4000 and 2500.
      Numbers(value, {&p.columns, &p.rows, &p.left, &p.top, &p.columnStep, &p.rowStep});
    } else if (key == "mark") {
      Numbers(value, {&p.mark});
    } else {
      Fail("unknown plate key " + key);
    }
  }

  void ArticleKey(TArticleSpec& a, const std::string& key, const std::string& value) {
    // Member pointers map each key to the field it sets; the static tables are built once on the
    // first call.
    static const std::map<std::string, std::string TArticleSpec::*> texts = {
        {"family", &TArticleSpec::family}, {"name", &TArticleSpec::name},   {"kind", &TArticleSpec::kind},
        {"plate", &TArticleSpec::plate},   {"picture", &TArticleSpec::picture}, {"tech", &TArticleSpec::tech}};
    static const std::map<std::string, int32_t TArticleSpec::*> numbers = {
        {"carrier", &TArticleSpec::carrier}, {"header", &TArticleSpec::header}, {"special", &TArticleSpec::special},
        {"hole", &TArticleSpec::hole},       {"ref", &TArticleSpec::ref},       {"lines", &TArticleSpec::lines},
        {"angle", &TArticleSpec::angle},     {"zoom", &TArticleSpec::zoom},     {"number", &TArticleSpec::number}};
    static const std::map<std::string, int> fontKinds = {
        {"font.input", 0}, {"font.ref", 1}, {"font.header", 2}, {"font.special", 3}};
    // Keys are tried in this order: texts, single numbers, tags, fonts, then language keys such as
    // "EN" for descriptions.
    if (auto t = texts.find(key); t != texts.end()) {
      a.*(t->second) = value;
    } else if (auto n = numbers.find(key); n != numbers.end()) {
      Numbers(value, {&(a.*(n->second))});
    } else if (key == "tags") {
      Numbers(value, {&a.tagCount, &a.tagWidth, &a.tagHeight, &a.pitch});
    } else if (auto f = fontKinds.find(key); f != fontKinds.end()) {
      const std::vector<std::string> words = Words(value);
      if (words.size() != 3) Fail("a font is <face> <points> <tenths of a degree>");
      TDefaultFont& font = a.fonts[static_cast<size_t>(f->second)];
      // The face is stored upper-cased; the size and angle must be whole numbers.
      font.Face = AsciiUpperCase(words[0]);
      font.Size = Number(words[1]);
      font.Angle = Number(words[2]);
    } else if (int lang = LanguageIndex(key); lang >= 0) {
      a.descriptions[static_cast<size_t>(lang)] = value;
    } else {
      Fail("unknown article key " + key);
    }
  }

  int32_t Number(const std::string& word) const {
    int32_t v = 0;
    // from_chars must consume the whole word, so "12mm", "+5" and values beyond int32 fail.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size()) Fail("not a whole number: " + word);
    return v;
  }

  // The count of words must equal the count of targets; targets are filled in order.
  void Numbers(const std::string& value, std::initializer_list<int32_t*> targets) const {
    const std::vector<std::string> words = Words(value);
    if (words.size() != targets.size()) Fail("expected " + std::to_string(targets.size()) + " numbers");
    size_t i = 0;
    for (int32_t* t : targets) *t = Number(words[i++]);
  }

  std::filesystem::path file_;
  TCatalogueSource out_;
  In in_ = In::Top;
  int line_ = 0;
};

// Splits at every '>' and keeps empty parts: "a>b>c" gives 3 parts, "a>>b" gives 3 with an empty
// middle, and "" gives 1.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t gt; (gt = path.find('>', start)) != std::string::npos; start = gt + 1) {
    parts.push_back(path.substr(start, gt - start));
  }
  parts.push_back(path.substr(start));
  return parts;
}

// Answers separators plus one, so empty text counts as one item.
size_t CountItems(const std::string& text, char separator) {
  size_t n = 1;
  for (char c : text) n += c == separator ? 1 : 0;
  return n;
}

void CheckFamilies(const TCatalogueSource& src, const Parser& p) {
  std::set<std::string> codes;
  for (const TFamilySpec& f : src.families) {
    if (!codes.insert(AsciiUpperCase(f.code)).second) p.Fail("family " + f.code + " given twice", f.line);
    for (int lang = 0; lang < kCatalogueLanguages; ++lang) {
      const size_t i = static_cast<size_t>(lang);
      // Every language needs a short name and a path of exactly three levels.
      if (f.shortNames[i].empty() || SplitPath(f.paths[i]).size() != 3) {
        p.Fail(std::string("family ") + f.code + " needs a short name and three levels in " + kLanguageKeys[i],
               f.line);
      }
    }
  }
  // The catalogue's tree groups families by their first two levels as they
  // come, so in every language a group must be one run of families.
  for (size_t lang = 0; lang < kCatalogueLanguages; ++lang) {
    // closed gathers the groups already left behind. Groups A>B, A>B, C>D, A>B fail at the last
    // one because A>B was closed when C>D began. A group always contains '>', so the empty
    // starting value never matches one.
    std::set<std::string> closed;
    std::string current;
    for (const TFamilySpec& f : src.families) {
      const std::vector<std::string> levels = SplitPath(f.paths[lang]);
      const std::string group = levels[0] + ">" + levels[1];
      if (group == current) continue;
      closed.insert(current);
      if (closed.count(group) != 0) {
        p.Fail("family " + f.code + " is apart from the rest of its group in " + kLanguageKeys[lang], f.line);
      }
      current = group;
    }
  }
}

void CheckPlates(const TCatalogueSource& src, const Parser& p) {
  std::set<std::string> names;
  for (const TPlateSpec& pl : src.plates) {
    if (!names.insert(AsciiUpperCase(pl.name)).second) p.Fail("plate " + pl.name + " given twice", pl.line);
    // Only size, grid count and steps must be positive; origin and mark may be zero.
    if (pl.width <= 0 || pl.height <= 0 || pl.columns <= 0 || pl.rows <= 0 || pl.columnStep <= 0 ||
        pl.rowStep <= 0) {
      p.Fail("plate " + pl.name + " needs a card size and a grid", pl.line);
    }
  }
}

void CheckArticle(const TCatalogueSource& src, const TArticleSpec& a, const Parser& p) {
  auto fail = [&](const std::string& what) { p.Fail("article " + a.code + ": " + what, a.line); };
  if (src.FindFamily(a.family) == nullptr) fail("unknown family " + a.family);
  if (src.FindPlate(a.plate) == nullptr) fail("unknown plate " + a.plate);
  // Kind is compared case-sensitively: "c" fails.
  if (a.kind != "C" && a.kind != "M") fail("kind is C or M");
  if (a.picture.empty() ||
      a.picture.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_/") !=
          std::string::npos) {
    fail("a picture name holds letters, digits, - _ and /");
  }
  // Exactly four bars, so "a|b|c|d|e" passes; empty items between bars are allowed.
  if (CountItems(a.tech, '|') != 5) fail("technical data are five items separated by |");
  // The pitch may not be smaller than the tag width.
  if (a.tagCount <= 0 || a.tagWidth <= 0 || a.tagHeight <= 0 || a.pitch < a.tagWidth) fail("bad tags");
  if (a.lines <= 0 || a.carrier < 0 || a.header < 0 || a.special < 0 || a.hole < 0 || a.ref < 0) {
    fail("sizes are not negative, lines at least 1");
  }
  for (int lang = 0; lang < kCatalogueLanguages; ++lang) {
    if (a.descriptions[static_cast<size_t>(lang)].empty()) {
      fail(std::string("no description in ") + kLanguageKeys[static_cast<size_t>(lang)]);
    }
  }
}

}  // namespace

// A linear search ignoring ASCII case that answers the first match or nullptr. CheckPlates rejects
// names that differ only in case, so a checked source has at most one match.
const TPlateSpec* TCatalogueSource::FindPlate(const std::string& name) const {
  for (const TPlateSpec& p : plates) {
    if (EqualsIgnoringAsciiCase(p.name, name)) return &p;
  }
  return nullptr;
}

const TFamilySpec* TCatalogueSource::FindFamily(const std::string& code) const {
  for (const TFamilySpec& f : families) {
    if (EqualsIgnoringAsciiCase(f.code, code)) return &f;
  }
  return nullptr;
}

TCatalogueSource ReadCatalogueSource(const std::filesystem::path& file) {
  Parser parser(file);
  TCatalogueSource src = parser.Run();
  if (src.title.empty()) parser.Fail("no title", 1);
  CheckFamilies(src, parser);
  CheckPlates(src, parser);
  // Articles are checked in file order, so the first problem found stops the run; codes are unique
  // ignoring ASCII case.
  std::set<std::string> codes;
  for (const TArticleSpec& a : src.articles) {
    if (!codes.insert(AsciiUpperCase(a.code)).second) parser.Fail("article " + a.code + " given twice", a.line);
    CheckArticle(src, a, parser);
  }
  return src;
}
