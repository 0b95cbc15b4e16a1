// A small JSON reader of its own, enough for the numbers checked: objects, arrays, strings
// (escapes passed over), numbers and the three words. It stops at a nesting deeper than any
// glTF needs, and then leaves the file to the reader. A buffer's size is known when the glb's
// binary chunk holds it, a data URI gives it or a file beside the glTF holds it (a name with
// escapes in it is the reader's to find).
#include "convert/gltf_counts.h"

#include <charconv>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/dos_file.h"

namespace convert {
namespace {

// Refuses a glTF whose declared sizes run past the bytes behind them. GltfCountsFit finds the
// JSON, which is the whole input or a glb's first chunk, and Parser turns it into a tree of Json
// values. Buffers, buffer views and accessors are then checked in that order, since each step
// measures against the sizes gathered by the one before. The tree's strings are views into the
// input, so the bytes must outlive it. A true answer also covers input that could not be parsed.
constexpr int kDeepest = 64;

struct Json {
  enum Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = kNull;
  double number = 0;
  // A string's contents without the quotes, with escapes left as written.
  std::string_view text;
  std::vector<Json> items;
  // An object's members: names and values side by side (a vector may hold the type being
  // declared, a pair may not).
  std::vector<std::string_view> names;
  std::vector<Json> values;

  // Of members with the same name the first is found. A value that is not an object has no names
  // and gives null.
  const Json* Member(std::string_view name) const {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return &values[i];
    return nullptr;
  }
  // A member that is a whole number 0 or more, or fallback.
  double Count(std::string_view name, double fallback) const {
    const Json* v = Member(name);
    // A missing member and one of another kind both give the fallback.
    return v != nullptr && v->kind == kNumber ? v->number : fallback;
  }
};

// Recursive descent over one cursor, at_, which each successful step leaves just past what it
// took. Value returning false ends the whole parse, and what was built so far is not to be used.
class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}
  bool Value(Json& out, int depth) {
    // Bounds the recursion, and so the stack: a value at depth 64 is read, one at 65 fails the
    // parse.
    if (depth > kDeepest) return false;
    Space();
    if (at_ >= s_.size()) return false;
    const char c = s_[at_];
    if (c == '{') {
      out.kind = Json::kObject;
      ++at_;
      Space();
      if (Take('}')) return true;
      for (;;) {
        Space();
        Json key;
        if (!String(key)) return false;
        Space();
        if (!Take(':')) return false;
        // At the top only the members checked are kept; the rest (nodes, meshes, ...) are
        // passed over without building them.
        const bool wanted = depth > 0 || key.text == "buffers" || key.text == "bufferViews" ||
                            key.text == "accessors";
        if (!wanted) {
          if (!Skip()) return false;
        } else {
          // Name and value are added together because Member pairs them by index. The recursive
          // call fills only the new value's own vectors, so the reference to it stays valid.
          out.names.push_back(key.text);
          out.values.emplace_back();
          if (!Value(out.values.back(), depth + 1)) return false;
        }
        Space();
        if (Take('}')) return true;
        if (!Take(',')) return false;
      }
    }
    if (c == '[') {
      out.kind = Json::kArray;
      ++at_;
      Space();
      if (Take(']')) return true;
      for (;;) {
        out.items.emplace_back();
        if (!Value(out.items.back(), depth + 1)) return false;
        Space();
        if (Take(']')) return true;
        if (!Take(',')) return false;
      }
    }
    if (c == '"') return String(out);
    for (std::string_view word : {"true", "false", "null"}) {
      if (s_.substr(at_, word.size()) == word) {
        at_ += word.size();
        out.kind = word == "null" ? Json::kNull : Json::kBool;
        return true;
      }
    }
    // Whatever is left must be a number. from_chars stays within the given range, so the text
    // needs no closing zero; a number too large for a double fails the parse.
    out.kind = Json::kNumber;
    const auto [end, error] = std::from_chars(s_.data() + at_, s_.data() + s_.size(), out.number);
    if (error != std::errc()) return false;
    at_ = static_cast<std::size_t>(end - s_.data());
    return true;
  }

 private:
  // One value passed over: brackets counted, strings stepped through.
  bool Skip() {
    Space();
    // No recursion here, so kDeepest does not apply to skipped members. For [1,{"a":"]"}], open
    // goes 1, 2, 1, 0, and the skip stops on the last comma without taking it, as Value looks for
    // it next.
    int open = 0;
    do {
      if (at_ >= s_.size()) return false;
      const char c = s_[at_];
      // Strings are taken whole so that brackets and commas inside them are not counted. The
      // continue still runs the loop's condition, which ends the skip when a separator follows.
      if (c == '"') {
        Json ignored;
        if (!String(ignored)) return false;
        continue;
      }
      if (open == 0 && (c == ',' || c == '}' || c == ']')) return true;
      if (c == '{' || c == '[') ++open;
      if (c == '}' || c == ']') --open;
      ++at_;
    } while (open > 0 || (at_ < s_.size() && s_[at_] != ',' && s_[at_] != '}' && s_[at_] != ']'));
    return true;
  }

  // strchr also matches the closing zero of its list, so a zero byte in the text needs its own
  // test to not pass as a blank.
  void Space() {
    while (at_ < s_.size() && std::strchr(" \t\r\n", s_[at_]) != nullptr && s_[at_] != '\0') ++at_;
  }
  bool Take(char c) {
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // A backslash steps over two bytes, so an escaped quote does not end the string. If it is the
  // last byte, at_ lands past the end and the test after the loop catches it.
  bool String(Json& out) {
    if (!Take('"')) return false;
    const std::size_t start = at_;
    while (at_ < s_.size() && s_[at_] != '"') at_ += s_[at_] == '\\' ? 2 : 1;
    if (at_ >= s_.size()) return false;
    out.kind = Json::kString;
    out.text = s_.substr(start, at_ - start);
    ++at_;
    return true;
  }

  std::string_view s_;
  std::size_t at_ = 0;
};

// Little-endian; the caller makes sure that four bytes stand at at. The top byte is widened before
// its shift so that it cannot overflow an int.
std::uint32_t Word(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// An unknown type gives 0 here and in Components, which makes the element size 0 and the accessor
// passed over.
double ComponentSize(double type) {
  if (type == 5120 || type == 5121) return 1;
  if (type == 5122 || type == 5123) return 2;
  if (type == 5125 || type == 5126) return 4;
  return 0;
}

double Components(std::string_view type) {
  const std::map<std::string_view, double> n = {
      {"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}, {"MAT2", 4}, {"MAT3", 9}, {"MAT4", 16}};
  const auto it = n.find(type);
  return it == n.end() ? 0 : it->second;
}

// Drops any fraction: 750.75 is shown as 750.
std::string Text(double n) {
  return std::to_string(static_cast<long long>(n));
}

}  // namespace

bool GltfCountsFit(std::span<const std::uint8_t> bytes, const std::string& folder,
                   std::string& reason) {
  std::string_view json;
  // -1 stands for no chunk, since 0 is a possible length.
  double bin_chunk = -1;  // the glb's binary chunk, where it has one
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "glTF", 4) == 0) {
    // The first chunk's length stands at 12, its type at 16 and its data at 20.
    if (bytes.size() < 20 || Word(bytes, 16) != 0x4E4F534Au) return true;
    const std::uint64_t length = Word(bytes, 12);
    if (length > bytes.size() - 20) {
      reason = "the glTF binary's JSON chunk gives " + Text(static_cast<double>(length)) +
               " bytes, more than the file holds";
      return false;
    }
    json = {reinterpret_cast<const char*>(bytes.data() + 20), static_cast<std::size_t>(length)};
    const std::uint64_t next = 20 + length;
    // The check above keeps next within the file, so the subtraction cannot wrap. In a 100-byte
    // file with 40 bytes of JSON, next is 60, and 32 bytes remain after the second chunk's own
    // 8-byte head.
    if (bytes.size() - next >= 8) {
      bin_chunk = Word(bytes, next);
      if (bin_chunk > static_cast<double>(bytes.size() - next - 8)) {
        reason = "the glTF binary's data chunk gives " + Text(bin_chunk) +
                 " bytes, more than the file holds";
        return false;
      }
    }
  } else {
    json = {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }
  Json root;
  if (!Parser(json).Value(root, 0) || root.kind != Json::kObject) return true;

  // Each buffer's size where the file itself holds the buffer.
  std::vector<double> buffer_size;
  if (const Json* buffers = root.Member("buffers"); buffers && buffers->kind == Json::kArray) {
    for (std::size_t i = 0; i < buffers->items.size(); ++i) {
      const Json& b = buffers->items[i];
      const double declared = b.Count("byteLength", 0);
      const Json* uri = b.Member("uri");
      // -1 means the size is not known; then neither this buffer nor the views into it are
      // checked.
      double held = -1;
      if (uri == nullptr && i == 0 && bin_chunk >= 0) held = bin_chunk;
      if (uri != nullptr && uri->kind == Json::kString && uri->text.substr(0, 5) == "data:") {
        const std::size_t comma = uri->text.find(',');
        if (comma != std::string_view::npos) {
          // Base64 carries three bytes in four characters, so 1000 characters after the comma
          // allow 750. Padding is counted too, which makes this an upper bound for base64.
          held = static_cast<double>(uri->text.size() - comma - 1) * 3 / 4;
        }
      }
      if (uri != nullptr && uri->kind == Json::kString && uri->text.substr(0, 5) != "data:" &&
          uri->text.find_first_of("%\\:") == std::string_view::npos && !uri->text.empty()) {
        const std::string name =
            folder.empty() ? std::string(uri->text) : folder + "/" + std::string(uri->text);
        // Without a stamp held stays -1, so a file that is not found is no reason to refuse here.
        if (const auto stamp = platform::StampOfFile(name)) held = static_cast<double>(stamp->size);
      }
      if (held >= 0 && declared > held) {
        reason = "buffer " + Text(static_cast<double>(i)) + " gives " + Text(declared) +
                 " bytes, more than the file holds for it (" + Text(held) + ")";
        return false;
      }
      // The declared size, not the held one, bounds the views: with 1000 bytes held and 900
      // declared, a view of 200 at 800 is refused. Pushing -1 as well keeps the indexes in step
      // with the JSON.
      buffer_size.push_back(held >= 0 ? declared : -1);
    }
  }
  std::vector<double> view_size;
  if (const Json* views = root.Member("bufferViews"); views && views->kind == Json::kArray) {
    for (std::size_t i = 0; i < views->items.size(); ++i) {
      const Json& v = views->items[i];
      const double buffer = v.Count("buffer", -1);
      const double offset = v.Count("byteOffset", 0);
      const double length = v.Count("byteLength", 0);
      // The index is tested before it is used. The sums are in doubles, so huge offsets and
      // lengths cannot wrap round to small ones.
      if (buffer >= 0 && buffer < static_cast<double>(buffer_size.size()) &&
          buffer_size[static_cast<std::size_t>(buffer)] >= 0 &&
          offset + length > buffer_size[static_cast<std::size_t>(buffer)]) {
        reason = "buffer view " + Text(static_cast<double>(i)) + " runs past the end of buffer " +
                 Text(buffer);
        return false;
      }
      // Recorded even when the buffer's size is unknown, so the view still bounds its accessors.
      view_size.push_back(length);
    }
  }
  if (const Json* accessors = root.Member("accessors");
      accessors && accessors->kind == Json::kArray) {
    for (std::size_t i = 0; i < accessors->items.size(); ++i) {
      const Json& a = accessors->items[i];
      const double view = a.Count("bufferView", -1);
      const double count = a.Count("count", 0);
      const double element = ComponentSize(a.Count("componentType", 0)) *
                             Components(a.Member("type") ? a.Member("type")->text : "");
      if (view < 0 || view >= static_cast<double>(view_size.size()) || element == 0) continue;
      const std::size_t v = static_cast<std::size_t>(view);
      // A view below view_size.size() proves that bufferViews is an array with this item, so
      // Member cannot give null.
      const Json& view_json = root.Member("bufferViews")->items[v];
      // A missing stride means tightly packed elements, and one smaller than an element is raised
      // to its size.
      const double stride = std::max(element, view_json.Count("byteStride", element));
      const double offset = a.Count("byteOffset", 0);
      // The last element takes only its own size, not a full stride. Ten VEC3 of 4-byte components
      // at offset 4 with stride 16 need 4 + 9 × 16 + 12 = 160 bytes. A count of 0 needs none,
      // whatever the offset.
      const double needed = count > 0 ? offset + (count - 1) * stride + element : 0;
      if (needed > view_size[v]) {
        reason = "accessor " + Text(static_cast<double>(i)) + " gives " + Text(count) +
                 " elements, more than buffer view " + Text(view) + "'s " + Text(view_size[v]) +
                 " bytes hold";
        return false;
      }
    }
  }
  return true;
}

}  // namespace convert
