// Every handle member of a component must stand in its Fields(): a copy repoints only
// what the list names, and the dump shows only that. The compiler cannot see a member
// left out, so this test reads the sources: each class with MG_COMPONENT, its handle
// members (single, vector or array; class-wide ones excepted), and its Fields() body.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace mg {
namespace {

namespace fs = std::filesystem;

// The text with comments, string and character literals blanked, so braces and
// semicolons in them do not count.
std::string Code(const std::string& s) {
  std::string out = s;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out.compare(i, 2, "//") == 0) {
      while (i < out.size() && out[i] != '\n') out[i++] = ' ';
    } else if (out.compare(i, 2, "/*") == 0) {
      size_t end = out.find("*/", i + 2);
      end = end == std::string::npos ? out.size() : end + 2;
      for (; i < end; ++i)
        if (out[i] != '\n') out[i] = ' ';
      --i;
    } else if (out[i] == '"' || out[i] == '\'') {
      const char q = out[i];
      for (++i; i < out.size() && out[i] != q; ++i) {
        if (out[i] == '\\') out[i++] = ' ';
        out[i] = ' ';
      }
    }
  }
  return out;
}

// From the `{` at `open`, the index of its matching `}`.
size_t Close(const std::string& code, size_t open) {
  int depth = 0;
  for (size_t i = open; i < code.size(); ++i) {
    if (code[i] == '{') ++depth;
    if (code[i] == '}' && --depth == 0) return i;
  }
  return code.size();
}

// The member declarations at the top level of a class body, one statement each:
// inline function bodies and nested classes are skipped whole.
std::vector<std::string> TopLevelStatements(const std::string& body) {
  std::vector<std::string> out;
  std::string cur;
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '{') {
      i = Close(body, i);
      cur += " {} ";
      continue;
    }
    if (body[i] == ';') {
      out.push_back(cur);
      cur.clear();
      continue;
    }
    cur += body[i];
  }
  out.push_back(cur);
  return out;
}

// Names of the handle members that a statement declares, if it declares one.
std::string HandleMember(std::string s) {
  static const std::regex kNoise(
      R"(MG_COMPONENT\w*\s*\(\s*\w+\s*\)|\b(public|private|protected)\s*:|\{\})");
  s = std::regex_replace(s, kNoise, " ");
  if (s.find("Handle<") == std::string::npos) return "";
  if (std::regex_search(s, std::regex(R"(^\s*(static|using|friend|typedef)\b)"))) return "";
  const std::string decl = s.substr(0, s.find('='));
  // A function (or a call in a default value) has parentheses.
  if (decl.find('(') != std::string::npos) return "";
  std::smatch m;
  if (!std::regex_search(decl, m, std::regex(R"((\w+)\s*$)"))) return "";
  return m[1];
}

struct Component {
  std::string file;
  std::vector<std::string> handles;
  std::string fieldsBody;  // inline in the class, if there
};

TEST(FieldsListed, EveryHandleMemberOfAComponentIsInItsFields) {
  const fs::path src = fs::path(MG_TEST_SOURCE_DIR) / ".." / "src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  std::map<std::string, Component> components;
  std::map<std::string, std::string> outOfLine;  // class -> Fields() body
  const std::regex kClass(R"(\b(class|struct)\s+(\w+)\b[^;{()]*\{)");
  const std::regex kOutOfLine(R"(\b(\w+)::Fields\s*\(\s*FieldVisitor\s*&\s*\w*\s*\)[^;{]*\{)");
  const std::regex kInline(R"(\bFields\s*\(\s*FieldVisitor\s*&\s*\w*\s*\)[^;{]*\{)");
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    ++files;
    std::ifstream in(entry.path());
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string code = Code(ss.str());
    for (auto it = std::sregex_iterator(code.begin(), code.end(), kOutOfLine);
         it != std::sregex_iterator(); ++it) {
      const size_t open = size_t(it->position(0) + it->length(0) - 1);
      outOfLine[(*it)[1]] += code.substr(open, Close(code, open) - open);
    }
    for (auto it = std::sregex_iterator(code.begin(), code.end(), kClass);
         it != std::sregex_iterator(); ++it) {
      const size_t open = size_t(it->position(0) + it->length(0) - 1);
      const std::string body = code.substr(open + 1, Close(code, open) - open - 1);
      if (!std::regex_search(body, std::regex(R"(\bMG_COMPONENT\w*\s*\()"))) continue;
      Component c{entry.path().lexically_relative(src).string(), {}, {}};
      for (const std::string& s : TopLevelStatements(body))
        if (std::string name = HandleMember(s); !name.empty()) c.handles.push_back(name);
      std::smatch m;
      if (std::regex_search(body, m, kInline)) {
        const size_t fopen = size_t(m.position(0) + m.length(0) - 1);
        c.fieldsBody = body.substr(fopen, Close(body, fopen) - fopen);
      }
      components[(*it)[2]] = c;
    }
  }
  ASSERT_GT(files, 100) << "the sources were not found under " << src;
  ASSERT_GT(components.size(), 50u) << "no components were recognised";

  int handles = 0;
  for (const auto& [name, c] : components) {
    const std::string fields = c.fieldsBody + outOfLine[name];
    for (const std::string& h : c.handles) {
      ++handles;
      const std::regex listed("\\bMG_(FIELD|COPY_ONLY)\\s*\\(\\s*\\w+\\s*,\\s*" + h + "\\b");
      EXPECT_TRUE(std::regex_search(fields, listed))
          << c.file << ": " << name << "::" << h << " is a handle its Fields() leaves out";
    }
  }
  // The reader must have found the handles the components hold.
  EXPECT_GT(handles, 100);
}

}  // namespace
}  // namespace mg
