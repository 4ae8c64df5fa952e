/*
 * Screens the bytes of a model before a reader parses them, and refuses those whose structure or
 * announced sizes do not hold together. CheckCoded tries PLY first, then picks the glTF, .glb or
 * OBJ path from the extension and the first bytes. Each check returns true when it finds nothing
 * to refuse, otherwise false with a coded reason in `error`, which Check turns into words. For
 * glTF, one walk over the JSON fills a GltfFacts, and the reference, buffer and node graph checks
 * then read only that. Malformed input that a reader turns down by itself may pass, so true does
 * not mean that the model is valid.
 */
#include "VUNModelFileChecks.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "VUNMsgCatalog.h"

namespace {
// The catalogue of the checks' refusals. The checks run in the reader's child process: their
// reasons are coded (VUNMsgCatalog::Coded) and put in words by the parent.
constexpr const char* kWords = "VUNModelReader";

// ---------------------------------------------------------------------------------------------
// PLY
//
// Assimp 5.2's PLY reader can spend minutes, or loop, on a damaged header or on a file that
// announces more elements than it holds, and takes gigabytes for a binary body cut short
// (it reads list counts past the end). The header must be well formed (ply, format, comment,
// obj_info, element NAME COUNT, property TYPE NAME, property list TYPE TYPE NAME, end_header),
// the elements announced must fit in the body (each takes a line of an ASCII body, at least a
// byte of a binary one), and a binary body must hold every element whole.

struct PlyProperty {
  int size = 0;       // bytes of a value, or of an item of a list
  int countSize = 0;  // bytes of a list's count; 0 for a value
  bool signedCount = false;
};

// An element of the header. Its properties stay in header order, because that is the order of
// their bytes in each instance of a binary body.
struct PlyElement {
  std::string name;
  std::uint64_t count = 0;
  std::vector<PlyProperty> properties;
};

// A type name the header may use. `integer` decides whether the type can be a list's count in a
// binary body; `isSigned` matters only for such counts.
struct PlyType {
  std::string_view name;
  int size;
  bool integer, isSigned;
};

// Both spellings of each type are listed, so "int" and "int32" give the same 4 bytes. No size is
// 0, which PlyBodyHoldsElements relies on when it divides by an item's size.
constexpr PlyType kPlyTypes[] = {
    {"char", 1, true, true},     {"uchar", 1, true, false},  {"short", 2, true, true},
    {"ushort", 2, true, false},  {"int", 4, true, true},     {"uint", 4, true, false},
    {"float", 4, false, true},   {"double", 8, false, true}, {"int8", 1, true, true},
    {"uint8", 1, true, false},   {"int16", 2, true, true},   {"uint16", 2, true, false},
    {"int32", 4, true, true},    {"uint32", 4, true, false}, {"float32", 4, false, true},
    {"float64", 8, false, true},
};

const PlyType* FindPlyType(std::string_view word) {
  for (const PlyType& type : kPlyTypes)
    if (type.name == word) return &type;
  return nullptr;
}

// Follows a binary body element by element; false with the reason when it ends inside one.
bool PlyBodyHoldsElements(std::string_view body, const std::vector<PlyElement>& elements, bool bigEndian,
                          std::string& error) {
  // `at` never passes `end`: each step forward is first compared with end - at, so that unsigned
  // subtraction cannot wrap.
  const std::uint64_t end = body.size();
  std::uint64_t at = 0;
  // `number` counts from 0 and the message from 1: a body that ends inside the first vertex
  // reports number 1.
  auto cut = [&](const PlyElement& element, std::uint64_t number) {
    error = VUNMsgCatalog::Coded(kWords, "Ply.BodyEnds",
                                 {element.name, std::to_string(number + 1), std::to_string(element.count)});
    return false;
  };
  for (const PlyElement& element : elements) {
    bool lists = false;
    // The bytes of one instance, meaningful only when the element has no list; with a list the sum
    // is not used.
    std::uint64_t fixed = 0;
    for (const PlyProperty& property : element.properties) {
      lists = lists || property.countSize > 0;
      fixed += static_cast<std::uint64_t>(property.size);
    }
    if (!lists) {
      // Every instance has the same size: one multiplication.
      if (fixed > 0 && element.count > (end - at) / fixed) return cut(element, (end - at) / fixed);
      // The division above has bounded this product by end - at. With x, y and z as floats, fixed
      // is 12; 30 bytes left hold 30 / 12 = 2 instances, so a count of 3 is refused and instance 3
      // is named. An element without properties adds 0.
      at += fixed * element.count;
      continue;
    }
    // Each instance takes at least a count's byte, so this loop ends within the body.
    for (std::uint64_t number = 0; number < element.count; ++number) {
      for (const PlyProperty& property : element.properties) {
        if (property.countSize == 0) {
          if (end - at < static_cast<std::uint64_t>(property.size)) return cut(element, number);
          at += static_cast<std::uint64_t>(property.size);
          continue;
        }
        if (end - at < static_cast<std::uint64_t>(property.countSize)) return cut(element, number);
        std::uint64_t items = 0;
        for (int b = 0; b < property.countSize; ++b) {
          // Takes the most significant byte first in either byte order. The little-endian 2-byte
          // count 03 00 is read as k = 1, then k = 0, giving 0x0003. PlyHeaderFits has refused
          // counts that are not integers, so a count has at most 4 bytes.
          const int k = bigEndian ? b : property.countSize - 1 - b;
          items = (items << 8) | static_cast<unsigned char>(body[at + static_cast<std::uint64_t>(k)]);
        }
        // Tests the sign bit at the count's own width: a char count of 0xFF gives 255 >> 7 = 1 and
        // is refused, while the same byte as uchar means 255 items.
        if (property.signedCount && (items >> (8 * property.countSize - 1)) != 0) {
          error =
              VUNMsgCatalog::Coded(kWords, "Ply.NegativeCount", {element.name, std::to_string(number + 1)});
          return false;
        }
        at += static_cast<std::uint64_t>(property.countSize);
        // Dividing the bytes left compares whole items: 3 items of 4 bytes with 11 bytes left give
        // 11 / 4 = 2, so the list is cut.
        if (items > (end - at) / static_cast<std::uint64_t>(property.size)) return cut(element, number);
        at += items * static_cast<std::uint64_t>(property.size);
      }
    }
  }
  return true;
}

// Returns true for data that does not look like PLY, so CheckCoded can call it on every input. It
// reads the header line by line, collecting the elements, and then weighs their announced total
// against the body. Any line outside the grammar ends the check, a blank one included, since its
// empty key matches no branch.
bool PlyHeaderFits(std::string_view data, std::string& error) {
  if (!VUNModelFileChecks::LooksLikePly(data)) return true;
  auto isName = [](std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
  };
  std::vector<PlyElement> elements;
  std::uint64_t announced = 0;
  // `countTypesFit` is only noted while the header is read, because the size of a list's count
  // matters to binary bodies alone.
  bool binary = false, bigEndian = false, header = false, countTypesFit = true;
  std::size_t start = 0;
  for (int number = 1; start < data.size(); ++number) {
    std::size_t end = data.find('\n', start);
    if (end == std::string_view::npos) end = data.size();
    std::string_view line = data.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> words;
    for (std::size_t k = 0; k < line.size();) {
      while (k < line.size() && (line[k] == ' ' || line[k] == '\t')) ++k;
      const std::size_t from = k;
      while (k < line.size() && line[k] != ' ' && line[k] != '\t') ++k;
      if (k > from) words.push_back(line.substr(from, k - from));
    }
    const std::string_view key = words.empty() ? std::string_view() : words[0];
    bool fine = false;
    if (number == 1) {
      fine = words.size() == 1 && key == "ply";  // the one form every PLY reader takes
    } else if (key == "format") {
      fine = words.size() == 3 &&
             (words[1] == "ascii" || words[1] == "binary_little_endian" || words[1] == "binary_big_endian");
      binary = fine && words[1] != "ascii";
      bigEndian = fine && words[1] == "binary_big_endian";
    } else if (key == "comment" || key == "obj_info") {
      fine = true;
    } else if (key == "element") {
      // At most 12 digits keeps std::stoull below within range, so it cannot throw. An empty count
      // cannot occur, as words are never empty.
      fine = words.size() == 3 && isName(words[1]) && words[2].size() <= 12 &&
             std::all_of(words[2].begin(), words[2].end(), [](char c) { return c >= '0' && c <= '9'; });
      if (fine) {
        const std::uint64_t count = std::stoull(std::string(words[2]));
        announced += count;
        elements.push_back({std::string(words[1]), count, {}});
      }
    } else if (key == "property") {
      // A value property has three words and a list five. `item` is looked up only when the
      // count's type was found, so a list passes only with two known types.
      const PlyType* value = words.size() == 3 ? FindPlyType(words[1]) : nullptr;
      const PlyType* count = words.size() == 5 && words[1] == "list" ? FindPlyType(words[2]) : nullptr;
      const PlyType* item = count ? FindPlyType(words[3]) : nullptr;
      fine = (value && isName(words[2])) || (count && item && isName(words[4]));
      // A property line before the first element is accepted but belongs to nothing; without this
      // test back() would be called on an empty vector.
      if (fine && !elements.empty()) {
        if (value) elements.back().properties.push_back({value->size, 0, false});
        // For a list, `size` is that of one item: "property list uchar int vertex_indices" is kept
        // as size 4, countSize 1, unsigned.
        if (count) elements.back().properties.push_back({item->size, count->size, count->isSigned});
        countTypesFit = countTypesFit && (!count || count->integer);
      }
    } else if (key == "end_header") {
      fine = words.size() == 1;
      header = fine;
    }
    if (!fine) {
      error = VUNMsgCatalog::Coded(kWords, "Ply.BadHeaderLine", {std::to_string(number)});
      return false;
    }
    // `start` is now the first byte after the end_header line, where the body begins.
    if (header) break;
  }
  if (!header) {
    error = VUNMsgCatalog::Coded(kWords, "Ply.NoHeaderEnd");
    return false;
  }
  // When end_header is the last line and has no newline, `start` is data.size() + 1, and substr
  // would throw without the min.
  const std::string_view body = data.substr(std::min(start, data.size()));
  std::uint64_t room = body.size();
  if (!binary) {
    // In a text body the room is the number of lines that hold something besides blanks. "1 2", an
    // empty line and "3" without a newline give 2: the bool adds 0 or 1 at each newline, and once
    // more after the loop for the last line.
    room = 0;
    bool text = false;
    for (char c : body) {
      if (c == '\n') {
        room += text;
        text = false;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        text = true;
      }
    }
    room += text;
  }
  // A lower bound only: an element may take more than one byte of a binary body, which
  // PlyBodyHoldsElements then follows exactly.
  if (announced > room) {
    error = binary ? VUNMsgCatalog::Coded(kWords, "Ply.AnnouncesBytes",
                                          {std::to_string(announced), std::to_string(room)})
                   : VUNMsgCatalog::Coded(kWords, "Ply.AnnouncesLines",
                                          {std::to_string(announced), std::to_string(room)});
    return false;
  }
  if (!binary) return true;
  if (!countTypesFit) {
    error = VUNMsgCatalog::Coded(kWords, "Ply.CountNotInteger");
    return false;
  }
  return PlyBodyHoldsElements(body, elements, bigEndian, error);
}

// ---------------------------------------------------------------------------------------------
// References to other files

bool IsRegularFile(const std::filesystem::path& path, bool& exists) {
  struct stat status {};
  // stat follows links, so the type is that of the link's target. A stat that fails for any reason
  // counts as not existing.
  exists = ::stat(path.c_str(), &status) == 0;
  return exists && S_ISREG(status.st_mode);
}

// Whether `name`, a reference found in a model, names a regular file inside `folder` or
// nothing at all. `what` says where the reference is, for the reason.
bool ReferenceFits(const std::filesystem::path& folder, std::string name, const std::string& what,
                   std::string& error) {
  if (name.empty()) return true;
  // References written with backslashes become ordinary relative paths, so that the tests below
  // see their separators and "..\\" parts. The reason then shows the name with slashes.
  std::replace(name.begin(), name.end(), '\\', '/');
  auto refuse = [&](const std::string& why) {
    error = VUNMsgCatalog::Coded(kWords, "Reference.Refused", {what, name, why});
    return false;
  };
  // A scheme ("file:", "http:", a drive letter) names something other than a file beside the model.
  const std::size_t colon = name.find(':');
  // Only a colon before the first slash refuses: "C:/a.png" has its colon at 1 and its slash at 2.
  // "tex/a:b.png" passes, its slash at 3 coming before the colon. Without a slash, find gives
  // npos, which is above any position.
  if (colon != std::string::npos && name.find('/') > colon)
    return refuse(VUNMsgCatalog::Coded(kWords, "Reference.NotBeside"));
  const std::filesystem::path relative(name);
  if (relative.is_absolute()) return refuse(VUNMsgCatalog::Coded(kWords, "Reference.Outside"));
  // Normalizing the text finds a climb hidden in the middle: "tex/../../a.png" becomes "../a.png"
  // and is refused, while "tex/../a.png" becomes "a.png" and goes on.
  const std::filesystem::path normal = relative.lexically_normal();
  if (!normal.empty() && *normal.begin() == "..")
    return refuse(VUNMsgCatalog::Coded(kWords, "Reference.Outside"));
  // Built from the path as written, not the normalized one: when "tex" is a link, "tex/../a.png"
  // may lead to another file than "a.png", and canonical below has to resolve the path an open
  // would follow.
  const std::filesystem::path target = folder / relative;
  bool exists = false;
  const bool regular = IsRegularFile(target, exists);
  if (!exists) return true;  // nothing to open: the reader says what it makes of that
  std::error_code folderError, targetError;
  const std::filesystem::path inside = std::filesystem::canonical(folder, folderError);
  // The text test above cannot see links. With both paths resolved, a link inside the folder that
  // leads out of it shows up as a different path.
  const std::filesystem::path real = std::filesystem::canonical(target, targetError);
  if (folderError || targetError) return refuse(VUNMsgCatalog::Coded(kWords, "Reference.Unresolved"));
  // Compares whole path components, so "/m/ab/x" is not taken to be inside "/m/a". The target is
  // inside only when every component of the folder was matched, that is, when `a` reached the end.
  auto [a, b] = std::mismatch(inside.begin(), inside.end(), real.begin(), real.end());
  if (a != inside.end()) return refuse(VUNMsgCatalog::Coded(kWords, "Reference.Outside"));
  // Comes after the location test, so something outside the folder is reported as outside whatever
  // its type. A directory or a device inside the folder ends here.
  if (!regular) return refuse(VUNMsgCatalog::Coded(kWords, "Reference.NotRegular"));
  return true;
}

// Replaces each '%' followed by two hexadecimal digits with that byte: "a%20b" becomes "a b". Any
// other '%' stays as it is, one too near the end included.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// OBJ: each `mtllib` line names a material file, the rest of the line; when it cannot be
// opened Assimp falls back to the model's name with "mtl" for its last three letters.
bool ObjReferencesFit(std::string_view data, const std::filesystem::path& folder,
                      const std::filesystem::path& file, std::string& error) {
  bool named = false;
  for (std::size_t start = 0; start < data.size();) {
    // Carriage returns and form feeds end a line too. A CR LF pair yields an extra empty line,
    // which the length test skips.
    std::size_t end = data.find_first_of("\n\r\f", start);
    if (end == std::string_view::npos) end = data.size();
    std::string_view line = data.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    // Seven characters are the keyword and the blank after it, so line[6] is read only when it
    // exists. A longer word that starts with "mtllib" is not a match.
    if (line.size() < 7 || line.substr(0, 6) != "mtllib" || !IsBlank(line[6])) continue;
    line.remove_prefix(7);
    // The name stops at a NUL byte, as it would for any function that takes a C string.
    line = line.substr(0, line.find('\0'));
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    std::string_view trimmed = line;
    while (!trimmed.empty() && IsBlank(trimmed.back())) trimmed.remove_suffix(1);
    // The name is checked with its trailing blanks and then without them, because the two can name
    // different files and a reader may open either.
    if (!ReferenceFits(folder, std::string(line), "mtllib", error)) return false;
    if (!ReferenceFits(folder, std::string(trimmed), "mtllib", error)) return false;
    named = true;
  }
  // The fallback name matters only when some line asked for a material file, and it needs the
  // model's own file name; `file` is empty when there is none.
  if (!named || file.empty()) return true;
  const std::string name = file.filename().string();
  // A shorter name has no three letters to replace, and size() - 3 would wrap. "chair.obj" gives
  // "chair.mtl".
  if (name.size() < 3) return true;
  return ReferenceFits(folder, name.substr(0, name.size() - 3) + "mtl",
                       VUNMsgCatalog::Coded(kWords, "Reference.MaterialFile"), error);
}

// ---------------------------------------------------------------------------------------------
// glTF
//
// Assimp reads glTF JSON with a recursive parser and follows node children recursively, once
// per listing: JSON nested a million deep or a chain of 20,000 nodes overflows its stack, and
// nodes listing the same child twice double per level. The JSON is therefore walked without
// recursion first, and the facts the checks need are kept: node children and meshes, primitive
// sizes, accessor counts, buffers and every `uri`. glTF 2 refers by index, glTF 1 by name; both
// are kept as text ("3" for the fourth element of an array).

// The bytes a data URI holds, decoded.
std::uint64_t DataUriBytes(std::string_view uri) {
  const std::size_t comma = uri.find(',');
  if (comma == std::string_view::npos) return 0;
  const std::string_view head = uri.substr(0, comma), payload = uri.substr(comma + 1);
  if (head.size() >= 7 && head.substr(head.size() - 7) == ";base64") {
    // Only symbols that carry data are counted, so padding and line breaks add nothing. Each
    // symbol holds 6 bits: three symbols and one '=' give 3 * 3 / 4 = 2 bytes.
    std::uint64_t symbols = 0;
    for (char c : payload)
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/') ++symbols;
    return symbols * 3 / 4;
  }
  // Without base64 the payload is percent-encoded text, in which "%20" is one byte.
  return PercentDecoded(payload).size();
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// What JsonWalk keeps of a glTF file. The maps are keyed by index or name as text, so that a
// reference found in one object can be looked up directly in another map, in whatever order the
// file lists them.
struct GltfFacts {
  struct Node {
    std::vector<std::string> children, meshes;
  };
  struct Primitive {
    std::string indices, position;
    // Mode 4 is separate triangles, the glTF default for a primitive that gives no mode.
    int mode = 4;
  };
  struct Buffer {
    // Kept as a double because JSON numbers may have a fraction or an exponent. A buffer without
    // it is not checked.
    std::optional<double> byteLength;
    std::optional<std::string> uri;
    std::optional<std::uint64_t> dataBytes;  // for a data URI
  };
  std::map<std::string, Node> nodes;
  std::map<std::string, std::vector<Primitive>> meshes;
  std::map<std::string, std::uint64_t> accessorCounts;
  std::map<std::string, Buffer> buffers;
  std::vector<std::vector<std::string>> scenes;  // the root nodes of each scene
  std::vector<std::string> uris;                 // every `uri` but data URIs
};

// Walks the JSON with an explicit stack and passes each scalar, with its position, to Keep.
// `levels_`, `path_` and `indices_` grow and shrink together, one entry per open bracket. In
// {"nodes":[{"children":[3]}]} the 3 is met with the path nodes, 0, children, 0. It holds a view
// of the text and a reference to the facts, so both must outlive it.
class JsonWalk {
 public:
  JsonWalk(std::string_view text, GltfFacts& facts) : s_(text), facts_(facts) {}

  // A state machine: `expect` says what may come next, and each turn consumes one token. It
  // returns true as soon as the outermost value ends, without looking at the bytes after it. On
  // false, the facts hold only what came before the error and must not be used.
  bool Run(std::string& error) {
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
    enum class Expect { Value, ValueOrEnd, Key, KeyOrEnd, CommaOrEnd } expect = Expect::Value;
    for (;;) {
      SkipBlanks();
      if (at_ >= s_.size()) return Fail(VUNMsgCatalog::Coded(kWords, "Json.EndsEarly"), error);
      const char c = s_[at_];
      switch (expect) {
        // Reached only right after '[', so "[]" is accepted. After a comma the state is Value,
        // where the ']' of "[1,]" goes to Scalar and fails there as a bad value.
        case Expect::ValueOrEnd:
          if (c == ']') {
            Close();
            if (levels_.empty()) return true;
            expect = Expect::CommaOrEnd;
            continue;
          }
          [[fallthrough]];
        case Expect::Value:
          if (c == '{' || c == '[') {
            // Tested before the push, so at most kMaxJsonDepth brackets are open at once.
            if (levels_.size() >= VUNModelFileChecks::kMaxJsonDepth) {
              error = VUNMsgCatalog::Coded(
                  kWords, "Json.TooDeep",
                  {std::to_string(VUNModelFileChecks::kMaxJsonDepth), std::to_string(at_)});
              return false;
            }
            // Makes the entry as soon as a node's object opens. A node without children or meshes
            // would otherwise be missing from the map, and so from the instance count.
            if (c == '{' && path_.size() == 2 && path_[0] == "nodes") facts_.nodes[path_[1]];
            levels_.push_back(c);
            // An array starts at element "0"; an object has an empty name until its first key is
            // read.
            path_.push_back(c == '[' ? "0" : "");
            indices_.push_back(0);
            ++at_;
            expect = c == '[' ? Expect::ValueOrEnd : Expect::KeyOrEnd;
            continue;
          }
          if (!Scalar(error)) return false;
          if (levels_.empty()) return true;
          expect = Expect::CommaOrEnd;
          continue;
        case Expect::KeyOrEnd:
          if (c == '}') {
            Close();
            if (levels_.empty()) return true;
            expect = Expect::CommaOrEnd;
            continue;
          }
          [[fallthrough]];
        case Expect::Key: {
          std::string key;
          // When String itself fails it has already set its own reason, and Fail does not replace
          // it; BadKey is reported only when there is no string at all.
          if (c != '"' || !String(key, error))
            return Fail(VUNMsgCatalog::Coded(kWords, "Json.BadKey"), error);
          SkipBlanks();
          if (at_ >= s_.size() || s_[at_] != ':')
            return Fail(VUNMsgCatalog::Coded(kWords, "Json.NoColon"), error);
          ++at_;
          // From here until the next key of this object, the path of any scalar goes through this
          // name.
          path_.back() = std::move(key);
          expect = Expect::Value;
          continue;
        }
        case Expect::CommaOrEnd:
          if (c == ',') {
            ++at_;
            if (levels_.back() == '[') {
              // The comma moves on to the next element, whose index is kept as text to match the
              // way glTF 2 references are stored.
              path_.back() = std::to_string(++indices_.back());
              expect = Expect::Value;
            } else {
              expect = Expect::Key;
            }
            continue;
          }
          // The closing bracket must match the innermost open one. `levels_` is not empty here,
          // since Run returns as soon as the last level closes.
          if (c != (levels_.back() == '[' ? ']' : '}'))
            return Fail(VUNMsgCatalog::Coded(kWords, "Json.Malformed"), error);
          Close();
          if (levels_.empty()) return true;
          continue;
      }
    }
  }

 private:
  // `what` coded.
  bool Fail(const std::string& what, std::string& error) {
    // The first reason wins, so `error` must be empty when the walk starts.
    if (error.empty()) error = VUNMsgCatalog::Coded(kWords, "Json.AtByte", {what, std::to_string(at_)});
    return false;
  }
  void SkipBlanks() {
    while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r'))
      ++at_;
  }
  void Close() {
    // The three stacks must be popped together, or the paths given to Keep would no longer match
    // the nesting.
    levels_.pop_back();
    path_.pop_back();
    indices_.pop_back();
    ++at_;
  }

  // The raw text of a string at `at_`, between its quotes, and whether it holds escapes.
  bool Span(std::string_view& raw, bool& escaped, std::string& error) {
    // Expects `at_` on the opening quote and leaves it after the closing one. `raw` is a view into
    // the text, so even a very long string costs no copy.
    ++at_;
    const std::size_t from = at_;
    escaped = false;
    while (at_ < s_.size() && s_[at_] != '"') {
      if (static_cast<unsigned char>(s_[at_]) < 0x20)
        return Fail(VUNMsgCatalog::Coded(kWords, "Json.ControlByte"), error);
      if (s_[at_] == '\\') {
        escaped = true;
        // Steps over the escaped character, so that \" does not end the string. A backslash as the
        // last byte takes `at_` past the end, which the test after the loop reports as
        // unterminated.
        ++at_;
      }
      ++at_;
    }
    if (at_ >= s_.size()) return Fail(VUNMsgCatalog::Coded(kWords, "Json.Unterminated"), error);
    raw = s_.substr(from, at_ - from);
    ++at_;
    return true;
  }

  // A string at `at_`, unescaped into `out`.
  bool String(std::string& out, std::string& error) {
    std::string_view raw;
    bool escaped = false;
    if (!Span(raw, escaped, error)) return false;
    if (!escaped) {
      out.assign(raw);
      return true;
    }
    out.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '\\') {
        out += raw[i];
        continue;
      }
      const char e = raw[++i];  // a string never ends with a lone backslash
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          // `i` is on the 'u', so the last of the four digits is at i + 4 and must lie inside the
          // string.
          if (i + 4 >= raw.size()) return Fail(VUNMsgCatalog::Coded(kWords, "Json.BadEscape"), error);
          const std::string hex(raw.substr(i + 1, 4));
          if (!std::all_of(hex.begin(), hex.end(),
                           [](char h) { return std::isxdigit(static_cast<unsigned char>(h)); }))
            return Fail(VUNMsgCatalog::Coded(kWords, "Json.BadEscape"), error);
          const unsigned code = static_cast<unsigned>(std::stoul(hex, nullptr, 16));
          // Names compare as UTF-8; surrogates are kept as they come, which only makes two
          // spellings of one name differ.
          if (code < 0x80) {
            out += static_cast<char>(code);
          } else if (code < 0x800) {
            // Two bytes, for example 0x00E9: 0xE9 >> 6 = 3 gives 0xC3, and 0xE9 & 0x3F = 0x29
            // gives 0xA9.
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
          } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
          }
          // Leaves `i` on the last digit; the loop's own step then moves past it.
          i += 4;
          break;
        }
        default:
          return Fail(VUNMsgCatalog::Coded(kWords, "Json.BadEscape"), error);
      }
    }
    return true;
  }

  // Reads a string, a literal or a number at `at_` and hands strings and numbers to Keep. The
  // literals true, false and null are passed over, so "mesh": null records no mesh.
  bool Scalar(std::string& error) {
    const char c = s_[at_];
    if (c == '"') {
      // A data URI can be most of the file: only the size of what it holds is kept.
      const std::size_t from = at_;
      std::string_view raw;
      bool escaped = false;
      if (!Span(raw, escaped, error)) return false;
      if (StartsWithNoCase(raw, "data:")) {
        if (path_.size() == 3 && path_[0] == "buffers" && path_[2] == "uri")
          facts_.buffers[path_[1]].dataBytes = DataUriBytes(raw);
        // Returns without calling Keep, so a data URI reaches neither `uris` nor the buffer's
        // `uri`, and is not later checked as a file name.
        return true;
      }
      // Goes back to the opening quote: Span found where the string ends, and String reads it
      // again to resolve its escapes.
      at_ = from;
      std::string text;
      if (!String(text, error)) return false;
      Keep(text, true);
      return true;
    }
    for (std::string_view word : {"true", "false", "null"})
      if (s_.substr(at_, word.size()) == word) {
        // Only the word itself is matched. In "truex" the x is left for Run, which expects a comma
        // or a closing bracket there and refuses it.
        at_ += word.size();
        return true;
      }
    const std::size_t from = at_;
    if (at_ < s_.size() && s_[at_] == '-') ++at_;
    const std::size_t digits = at_;
    while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) ++at_;
    // At least one digit must follow the optional minus sign. A stray bracket or an unknown word
    // where a value should be also ends here.
    if (at_ == digits) return Fail(VUNMsgCatalog::Coded(kWords, "Json.BadValue"), error);
    if (at_ < s_.size() && s_[at_] == '.') {
      ++at_;
      while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) ++at_;
    }
    if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
      ++at_;
      if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-')) ++at_;
      while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) ++at_;
    }
    Keep(std::string(s_.substr(from, at_ - from)), false);
    return true;
  }

  // Keeps a scalar the checks need, by where it is.
  void Keep(const std::string& text, bool isString) {
    // Cases are told apart by the depth and names of the path: nodes/0/mesh has 3 parts and
    // nodes/0/children/1 has 4.
    const std::vector<std::string>& p = path_;
    const std::size_t n = p.size();
    // Matches at any depth, so the uris of images and of nested extensions are checked too. The
    // function then goes on, because a buffer's uri is also stored with its buffer below.
    if (isString && n > 0 && p[n - 1] == "uri") facts_.uris.push_back(text);
    if (n == 0) return;
    if (p[0] == "nodes" && n == 4 && p[2] == "children")
      facts_.nodes[p[1]].children.push_back(text);
    else if (p[0] == "nodes" && n == 3 && p[2] == "mesh")
      facts_.nodes[p[1]].meshes.push_back(text);
    else if (p[0] == "nodes" && n == 4 && p[2] == "meshes")
      facts_.nodes[p[1]].meshes.push_back(text);
    else if (p[0] == "meshes" && n >= 5 && p[2] == "primitives") {
      std::vector<GltfFacts::Primitive>& primitives = facts_.meshes[p[1]];
      const std::size_t k = static_cast<std::size_t>(std::strtoull(p[3].c_str(), nullptr, 10));
      // Primitives arrive field by field, so the slot is made at the first field met; the fields
      // not yet seen keep their defaults.
      if (k >= primitives.size() && k < 1'000'000) primitives.resize(k + 1);
      if (k >= primitives.size()) return;
      if (n == 5 && p[4] == "indices")
        primitives[k].indices = text;
      else if (n == 5 && p[4] == "mode")
        primitives[k].mode = std::atoi(text.c_str());
      else if (n == 6 && p[4] == "attributes" && p[5] == "POSITION")
        primitives[k].position = text;
    } else if (p[0] == "accessors" && n == 3 && p[2] == "count" && !isString) {
      const double count = std::strtod(text.c_str(), nullptr);
      // Negative counts become 0. 1.8e19 is just under 2^64, so the conversion is defined below
      // it, and larger counts become the largest value instead.
      facts_.accessorCounts[p[1]] =
          count > 0 ? (count < 1.8e19 ? static_cast<std::uint64_t>(count) : ~0ull) : 0;
    } else if (p[0] == "buffers" && n == 3 && p[2] == "byteLength" && !isString) {
      facts_.buffers[p[1]].byteLength = std::strtod(text.c_str(), nullptr);
    } else if (p[0] == "buffers" && n == 3 && p[2] == "uri" && isString) {
      facts_.buffers[p[1]].uri = text;
    } else if (p[0] == "scenes" && n == 4 && p[2] == "nodes") {
      // A glTF 1 scene has a name instead of an index, and strtoull gives 0 for one that does not
      // start with a number. Such scenes share a slot, which does not change the result, as
      // NodeGraphFits adds all scenes together.
      const std::size_t k = static_cast<std::size_t>(std::strtoull(p[1].c_str(), nullptr, 10));
      if (facts_.scenes.size() <= k && k < 1'000'000) facts_.scenes.resize(k + 1);
      if (k < facts_.scenes.size()) facts_.scenes[k].push_back(text);
    }
  }

  std::string_view s_;
  GltfFacts& facts_;
  std::size_t at_ = 0;
  std::vector<char> levels_;
  std::vector<std::string> path_;
  // The index of the current element for an array; for an object it stays 0 and is not read.
  std::vector<std::size_t> indices_;
};

// Stops at the largest value instead of wrapping. Totals can double at each level of the graph,
// and a wrapped sum could come out below the bounds it is compared with.
std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max()
                                                           : a + b;
}

// The triangles one use of the mesh draws; an unknown mesh or accessor counts as 0.
std::uint64_t MeshTriangles(const GltfFacts& facts, const std::string& mesh) {
  const auto found = facts.meshes.find(mesh);
  if (found == facts.meshes.end()) return 0;
  std::uint64_t triangles = 0;
  for (const GltfFacts::Primitive& primitive : found->second) {
    // An indexed primitive draws as many corners as it has indices, and one without indices as
    // many as it has positions.
    const auto accessor =
        facts.accessorCounts.find(primitive.indices.empty() ? primitive.position : primitive.indices);
    const std::uint64_t count = accessor == facts.accessorCounts.end() ? 0 : accessor->second;
    // 300 corners make 300 / 3 = 100 separate triangles, or 300 - 2 = 298 in a strip or fan (modes
    // 5 and 6). Other modes draw points or lines and add nothing.
    if (primitive.mode == 4)
      triangles = SaturatingAdd(triangles, count / 3);
    else if (primitive.mode == 5 || primitive.mode == 6)
      triangles = SaturatingAdd(triangles, count > 2 ? count - 2 : 0);
  }
  return triangles;
}

// The node graph: no loop, no deeper than the bound, and its expansion within the bounds.
bool NodeGraphFits(const GltfFacts& facts, std::string& error) {
  // Replaces names by numbers, then visits each node once in depth-first order and computes its
  // totals from those of its children. Because a finished node's totals are reused, the work grows
  // with the listings in the file, not with the size of the expanded tree.
  const std::size_t count = facts.nodes.size();
  std::map<std::string, std::size_t> number;
  std::vector<const std::string*> names;
  for (const auto& [name, node] : facts.nodes) {
    // Numbers follow the map's order, which the loop with `i` below relies on. `names` points at
    // the map's own keys, so `facts` must not change meanwhile.
    number.emplace(name, names.size());
    names.push_back(&name);
  }
  std::vector<std::vector<std::size_t>> children(count);
  // `triangles` starts as the node's own meshes and becomes the total of its whole subtree when
  // the node is done. `instances` and `depth` have no meaning before that.
  std::vector<std::uint64_t> triangles(count), instances(count), depth(count);
  std::vector<bool> isChild(count);
  {
    std::size_t i = 0;
    for (const auto& [name, node] : facts.nodes) {
      for (const std::string& child : node.children) {
        const auto found = number.find(child);
        if (found == number.end()) continue;  // the reader refuses or skips it
        // A child listed twice is added twice, because the reader expands each listing.
        children[i].push_back(found->second);
        isChild[found->second] = true;
      }
      for (const std::string& mesh : node.meshes)
        triangles[i] = SaturatingAdd(triangles[i], MeshTriangles(facts, mesh));
      ++i;
    }
  }
  // Depth-first without recursion; a node met again while it is open is below itself.
  enum : char { kNew, kOpen, kDone };
  std::vector<char> state(count, kNew);
  std::vector<std::pair<std::size_t, std::size_t>> stack;  // node, next child
  // Starts from every node not yet visited, so a loop is found even where no scene leads to it.
  for (std::size_t root = 0; root < count; ++root) {
    if (state[root] != kNew) continue;
    stack.push_back({root, 0});
    state[root] = kOpen;
    while (!stack.empty()) {
      auto& [node, next] = stack.back();
      if (next < children[node].size()) {
        // The step to the next child comes before the push below, which may move the stack's
        // storage and leave `node` and `next` dangling. Neither is used after it in this turn.
        const std::size_t child = children[node][next++];
        if (state[child] == kOpen) {
          error = VUNMsgCatalog::Coded(kWords, "Nodes.Loop", {*names[child]});
          return false;
        }
        if (state[child] == kNew) {
          state[child] = kOpen;
          stack.push_back({child, 0});
        }
        continue;
      }
      // All children are done here, so their totals are final. If each node lists the same child
      // twice, a leaf has 1 instance, its parent 1 + 1 + 1 = 3 and the node above 1 + 3 + 3 = 7.
      std::uint64_t below = 0, expanded = 1, drawn = triangles[node];
      for (std::size_t child : children[node]) {
        below = std::max(below, depth[child]);
        expanded = SaturatingAdd(expanded, instances[child]);
        drawn = SaturatingAdd(drawn, triangles[child]);
      }
      // A leaf has depth 1, so the bound counts nodes along the longest chain, not the links
      // between them.
      depth[node] = below + 1;
      instances[node] = expanded;
      triangles[node] = drawn;
      state[node] = kDone;
      const std::string& name = *names[node];
      if (depth[node] > VUNModelFileChecks::kMaxNodeDepth) {
        error = VUNMsgCatalog::Coded(kWords, "Nodes.TooDeep",
                                     {std::to_string(VUNModelFileChecks::kMaxNodeDepth), name});
        return false;
      }
      if (expanded > VUNModelFileChecks::kMaxNodeInstances) {
        error = VUNMsgCatalog::Coded(kWords, "Nodes.TooMany",
                                     {std::to_string(VUNModelFileChecks::kMaxNodeInstances), name});
        return false;
      }
      if (drawn > VUNModelFileChecks::kMaxTriangles) {
        error = VUNMsgCatalog::Coded(kWords, "Nodes.TooManyTriangles",
                                     {std::to_string(VUNModelFileChecks::kMaxTriangles), name});
        return false;
      }
      stack.pop_back();
    }
  }
  // The scenes together: their roots, or the nodes below no other when there is no scene.
  std::uint64_t expanded = 0, drawn = 0;
  // Each subtree may be within the bounds while their sum is not, so the roots are added up and
  // compared again.
  auto add = [&](std::size_t node) {
    expanded = SaturatingAdd(expanded, instances[node]);
    drawn = SaturatingAdd(drawn, triangles[node]);
  };
  // `scenes` is also empty when the file has scenes but none lists a root node.
  if (facts.scenes.empty()) {
    for (std::size_t i = 0; i < count; ++i)
      if (!isChild[i]) add(i);
  }
  // A root listed by two scenes counts twice; a name that is not a node is passed over.
  for (const std::vector<std::string>& scene : facts.scenes)
    for (const std::string& root : scene)
      if (const auto found = number.find(root); found != number.end()) add(found->second);
  if (expanded > VUNModelFileChecks::kMaxNodeInstances) {
    error = VUNMsgCatalog::Coded(kWords, "Scenes.TooMany",
                                 {std::to_string(VUNModelFileChecks::kMaxNodeInstances)});
    return false;
  }
  if (drawn > VUNModelFileChecks::kMaxTriangles) {
    error = VUNMsgCatalog::Coded(kWords, "Scenes.TooManyTriangles",
                                 {std::to_string(VUNModelFileChecks::kMaxTriangles)});
    return false;
  }
  return true;
}

// `binary`: the bytes of the .glb file's binary chunk (or body), absent for a .gltf file.
// `binaryBuffer`: the name of the buffer those bytes are in glTF 1 ("binary_glTF"); in glTF 2
// they are the buffer without a uri.
bool GltfJsonFits(std::string_view json, std::optional<std::uint64_t> binary, const std::string& binaryBuffer,
                  const std::filesystem::path& folder, std::string& error) {
  GltfFacts facts;
  // The facts are complete only after a successful walk, so this must come before every check
  // below.
  if (!JsonWalk(json, facts).Run(error)) return false;
  for (const std::string& uri : facts.uris) {
    if (!ReferenceFits(folder, uri, VUNMsgCatalog::Coded(kWords, "Reference.Uri"), error)) return false;
    // Percent-encoding can hide separators and "..", so the decoded name is checked as well as the
    // written one: a reader may open either. "tex%2Fa.png" decodes to "tex/a.png".
    const std::string decoded = PercentDecoded(uri);
    if (decoded != uri &&
        !ReferenceFits(folder, decoded, VUNMsgCatalog::Coded(kWords, "Reference.Uri"), error))
      return false;
  }
  for (const auto& [name, buffer] : facts.buffers) {
    if (!buffer.byteLength) continue;
    // Stays empty when the size of the source cannot be known, and the buffer is then left to the
    // reader.
    std::optional<std::uint64_t> holds;
    std::string what;
    // The binary chunk comes first, so in glTF 1 the buffer named `binaryBuffer` is measured
    // against it even when it also gives a uri.
    if (binary && (name == binaryBuffer || (!buffer.uri && !buffer.dataBytes))) {
      holds = binary;
      what = VUNMsgCatalog::Coded(kWords, "Buffer.GlbChunk");
    } else if (buffer.dataBytes) {
      holds = buffer.dataBytes;
      what = VUNMsgCatalog::Coded(kWords, "Buffer.DataUri");
    } else if (buffer.uri) {
      std::error_code ec;
      const std::uintmax_t size = std::filesystem::file_size(folder / PercentDecoded(*buffer.uri), ec);
      // A file that is missing or cannot be measured is no reason to refuse here.
      if (!ec) holds = size;
      what = *buffer.uri;
    }
    // Only a shortage refuses: a byteLength of 840 does not fit in 837 bytes, while a source with
    // bytes to spare, such as padding, passes.
    if (holds && *buffer.byteLength > static_cast<double>(*holds)) {
      error = VUNMsgCatalog::Coded(
          kWords, "Buffer.TooShort",
          {name, std::to_string(static_cast<std::uint64_t>(std::min(*buffer.byteLength, 1.8e19))), what,
           std::to_string(*holds)});
      return false;
    }
  }
  return NodeGraphFits(facts, error);
}

// Reads the bytes from the highest down, so the result does not depend on the machine's byte
// order. The caller must make sure that at + 4 is within the data.
std::uint32_t Little32(std::string_view data, std::size_t at) {
  std::uint32_t value = 0;
  for (int b = 3; b >= 0; --b)
    value = (value << 8) | static_cast<unsigned char>(data[at + static_cast<std::size_t>(b)]);
  return value;
}

// A .glb file: a header of 12 bytes (magic, version, length) and chunks of a length, a type
// and the bytes (glTF 2), or a header of 20 bytes giving the JSON's length (glTF 1).
bool GlbFits(std::string_view data, const std::filesystem::path& folder, std::string& error) {
  const std::uint64_t size = data.size();
  if (size < 12) {
    error = VUNMsgCatalog::Coded(kWords, "Glb.Short");
    return false;
  }
  const std::uint32_t version = Little32(data, 4), length = Little32(data, 8);
  // The stated length may be less than the data but not more; the chunks below are followed to the
  // end of the data, whatever the length says.
  if (length > size) {
    error = VUNMsgCatalog::Coded(kWords, "Glb.Length", {std::to_string(length), std::to_string(size)});
    return false;
  }
  if (version == 1) {
    if (size < 20) {
      error = VUNMsgCatalog::Coded(kWords, "Glb.Short");
      return false;
    }
    const std::uint64_t content = Little32(data, 12);
    if (content > size - 20) {
      error = VUNMsgCatalog::Coded(kWords, "Glb.JsonLength",
                                   {std::to_string(content), std::to_string(size - 20)});
      return false;
    }
    // The bytes after the JSON are the body: a file of 1000 bytes with 400 of JSON leaves 1000 -
    // 20 - 400 = 580.
    return GltfJsonFits(data.substr(20, content), size - 20 - content, "binary_glTF", folder, error);
  }
  std::optional<std::string_view> json;
  std::optional<std::uint64_t> binary;
  for (std::uint64_t at = 12; at < size;) {
    // Ensures that the 8 bytes read below exist and that size - at - 8 cannot wrap.
    if (size - at < 8) {
      error = VUNMsgCatalog::Coded(kWords, "Glb.ChunkHeader", {std::to_string(at)});
      return false;
    }
    const std::uint64_t chunk = Little32(data, at), type = Little32(data, at + 4);
    if (chunk > size - at - 8) {
      error = VUNMsgCatalog::Coded(
          kWords, "Glb.Chunk", {std::to_string(chunk), std::to_string(at), std::to_string(size - at - 8)});
      return false;
    }
    // The first chunk of each type counts; later ones and unknown types are stepped over. Of the
    // binary chunk only the length is needed.
    if (type == 0x4E4F534A && !json) json = data.substr(at + 8, chunk);
    if (type == 0x004E4942 && !binary) binary = chunk;
    // Moves on by at least 8 bytes, so the loop ends even when chunks are empty.
    at += 8 + chunk;
  }
  if (!json) return true;  // the reader refuses it
  return GltfJsonFits(*json, binary, "", folder, error);
}

std::string_view WithoutLeadingBlanks(std::string_view data) {
  // The byte order mark can only be at the very start, so it is removed before the blanks.
  if (data.substr(0, 3) == "\xEF\xBB\xBF") data.remove_prefix(3);
  while (!data.empty() && std::isspace(static_cast<unsigned char>(data.front()))) data.remove_prefix(1);
  return data;
}
}  // namespace

// A deliberately wide test: any line starting within the first 256 bytes may begin with "ply",
// after blanks and in any letter case. What matches is then held to the strict header rules of
// PlyHeaderFits.
bool VUNModelFileChecks::LooksLikePly(std::string_view data) {
  data = data.substr(0, 256);
  for (std::size_t start = 0; start < data.size();) {
    std::size_t k = start;
    while (k < data.size() && (data[k] == ' ' || data[k] == '\t' || data[k] == '\r')) ++k;
    // The length is tested before the three characters are read, so a short last line is not read
    // past its end.
    if (data.size() - k >= 3 && std::tolower(static_cast<unsigned char>(data[k])) == 'p' &&
        std::tolower(static_cast<unsigned char>(data[k + 1])) == 'l' &&
        std::tolower(static_cast<unsigned char>(data[k + 2])) == 'y')
      return true;
    const std::size_t end = data.find('\n', start);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return false;
}

// The extension is compared as it is, so it must come in lower case and without its dot. The
// content decides only when there is no extension, and PLY then goes first, as in CheckCoded.
bool VUNModelFileChecks::LooksLikeGltf(std::string_view data, const std::string& extension) {
  if (extension == "gltf" || extension == "glb") return true;
  if (!extension.empty() || LooksLikePly(data)) return false;
  return data.substr(0, 4) == "glTF" || WithoutLeadingBlanks(data).substr(0, 1) == "{";
}

bool VUNModelFileChecks::Check(std::string_view data, const std::string& extension,
                               const std::filesystem::path& folder, const std::filesystem::path& file,
                               std::string& error) {
  // The same checks for a caller that wants readable text; `error` is put in words only on a
  // refusal.
  if (CheckCoded(data, extension, folder, file, error)) return true;
  error = VUNMsgCatalog::InWords(error);
  return false;
}

bool VUNModelFileChecks::CheckCoded(std::string_view data, const std::string& extension,
                                    const std::filesystem::path& folder, const std::filesystem::path& file,
                                    std::string& error) {
  // Runs before the extension is looked at, so a PLY body under any extension is checked as PLY.
  // It also returns true for data that is not PLY, hence the second test below.
  if (!PlyHeaderFits(data, error)) return false;
  if (LooksLikePly(data)) return true;
  // Assimp takes a file for glTF by its extension, and data without one by its content.
  const bool glb = data.substr(0, 4) == "glTF";
  const bool json = WithoutLeadingBlanks(data).substr(0, 1) == "{";
  // With the extension "glb" but without the leading "glTF" there is no container to check, and
  // the data passes on to the reader.
  if (extension == "glb" || (glb && extension != "gltf")) return !glb || GlbFits(data, folder, error);
  if (extension == "gltf" || (json && extension.empty())) {
    if (!json) return true;  // the reader refuses it
    return GltfJsonFits(data, std::nullopt, "", folder, error);
  }
  // Everything else is scanned as OBJ, whatever its extension; data without an mtllib line passes.
  return ObjReferencesFit(data, folder, file, error);
}
