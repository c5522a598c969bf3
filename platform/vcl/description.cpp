// SPDX-License-Identifier: GPL-3.0-or-later
#include "description.h"

#include <cctype>

#include "utf8.h"

namespace vcl {
namespace {

// Turns the text of a form description into a tree of ObjectNode in one pass with one token of
// lookahead. Lexer cuts the characters into tokens and counts the lines; Parser keeps the current
// token, chooses by its kind what to read next, and calls itself for nested objects. The first
// problem ends the reading with a DescriptionError, so no partial tree is returned. Text and file
// name are held as views and must outlive the parser, while the tree holds its own copies.
std::string ErrorText(std::string_view file, int line, std::string_view property,
                      std::string_view problem) {
  std::string text(file);
  text += ':' + std::to_string(line) + ": ";
  if (!property.empty()) {
    text += property;
    text += ": ";
  }
  text += problem;
  return text;
}

// `kind` tells which of the value fields is filled; the others keep their defaults. A fresh token
// is already the end token, which Next returns as it is once the text runs out.
struct Token {
  enum class Kind { kEnd, kName, kInteger, kString, kPunct };
  Kind kind = Kind::kEnd;
  std::string text;  // kName, kPunct
  std::int64_t integer = 0;
  std::u16string string;
  int line = 1;
};

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Lexer {
 public:
  Lexer(std::string_view text, std::string_view file) : text_(text), file_(file) {}

  [[noreturn]] void Fail(int line, std::string_view property, std::string_view problem) const {
    throw DescriptionError(file_, line, property, problem);
  }

  Token Next() {
    SkipBlanks();
    Token token;
    // Taken after the blanks are skipped, so a token carries the line it starts on, not the line
    // where the previous one ended.
    token.line = line_;
    if (pos_ >= text_.size()) return token;
    const char c = text_[pos_];
    if (IsNameStart(c)) {
      token.kind = Token::Kind::kName;
      // Dotted names are one token: Font.Height.
      while (pos_ < text_.size() && (IsNameChar(text_[pos_]) || text_[pos_] == '.')) {
        token.text += text_[pos_++];
      }
    } else if (IsDigit(c) || c == '-' || c == '$') {
      // Nothing is consumed yet: ReadInteger reads the sign and the '$' itself.
      token.kind = Token::Kind::kInteger;
      token.integer = ReadInteger();
    } else if (c == '\'' || c == '#') {
      token.kind = Token::Kind::kString;
      token.string = ReadString();
    } else if (c == ':' || c == '=' || c == '(' || c == ')' || c == '[' || c == ']' || c == ',') {
      token.kind = Token::Kind::kPunct;
      token.text = std::string(1, c);
      ++pos_;
    } else {
      Fail(line_, {}, std::string("unexpected character '") + c + "'");
    }
    return token;
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      // Only LF counts a line; CR is a plain blank, so a CR LF pair counts once.
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else {
        break;
      }
    }
  }

  // Reads an optional '-', an optional '$' for hexadecimal, then the digits: -11 gives -11, $10
  // gives 16 and -$10 gives -16. 64 bits keep $80000008 positive.
  std::int64_t ReadInteger() {
    const int start_line = line_;
    bool negative = false;
    if (text_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    int base = 10;
    if (pos_ < text_.size() && text_[pos_] == '$') {
      base = 16;
      ++pos_;
    }
    std::int64_t value = 0;
    std::size_t digits = 0;
    while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_]))) {
      const char d = text_[pos_];
      // The loop condition also lets a to f through, so a decimal number has to stop at them here;
      // 12ab stops at 'a' and is refused below as malformed.
      if (base == 10 && !IsDigit(d)) break;
      const int digit =
          IsDigit(d) ? d - '0' : std::tolower(static_cast<unsigned char>(d)) - 'a' + 10;
      // The limit is tested after every digit, so `value` stays far below what 64 bits hold,
      // however many digits follow.
      value = value * base + digit;
      // Colours such as $80000008 are the widest values a description holds.
      if (value > 0xFFFFFFFF) Fail(start_line, {}, "number too large");
      ++digits;
      ++pos_;
    }
    // Refuses a lone '-' or '$', and a number that runs straight into a name, such as 12px.
    if (digits == 0 || (pos_ < text_.size() && IsNameChar(text_[pos_]))) {
      Fail(start_line, {}, "malformed number");
    }
    return negative ? -value : value;
  }

  // Joins adjacent quoted pieces and character codes into one string; a blank between two pieces
  // ends it. No piece can cross a line break, so `line_` stays right throughout.
  std::u16string ReadString() {
    std::u16string out;
    while (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) {
      if (text_[pos_] == '#') {
        ++pos_;
        std::uint32_t unit = 0;
        std::size_t digits = 0;
        // Stops as soon as the code exceeds 0xFFFF, before `unit` could overflow: #65536 leaves
        // the loop with 65536 and is refused.
        while (pos_ < text_.size() && IsDigit(text_[pos_]) && unit <= 0xFFFF) {
          unit = unit * 10 + static_cast<std::uint32_t>(text_[pos_++] - '0');
          ++digits;
        }
        if (digits == 0 || unit > 0xFFFF) Fail(line_, {}, "malformed character code");
        // The number is a UTF-16 unit, not a character, so one outside the 16-bit range takes two
        // codes: #55357#56832 makes one surrogate pair.
        out.push_back(static_cast<char16_t>(unit));
        continue;
      }
      ++pos_;  // opening quote
      std::string utf8;
      for (;;) {
        if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r') {
          Fail(line_, {}, "unterminated string");
        }
        if (text_[pos_] == '\'') {
          // A doubled quote stands for one quote and the string goes on: 'it''s' gives it's. The
          // bounds test lets a closing quote be the last character of the text.
          if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
            utf8 += '\'';
            pos_ += 2;
            continue;
          }
          ++pos_;
          break;
        }
        utf8 += text_[pos_++];
      }
      // Each quoted piece is decoded by itself, so a multi-byte character cannot be split between
      // two pieces.
      const std::optional<std::u16string> decoded = FromUtf8(utf8);
      if (!decoded) Fail(line_, {}, "string is not valid UTF-8");
      out += *decoded;
    }
    return out;
  }

  std::string_view text_;
  std::string_view file_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

class Parser {
 public:
  // Loads the first token, since the parsing methods expect `current_` to be the next token not
  // yet used.
  Parser(std::string_view text, std::string_view file) : lexer_(text, file) { Advance(); }

  ObjectNode ParseRoot() {
    ObjectNode root = ParseObject();
    if (current_.kind != Token::Kind::kEnd) Fail("text after the last 'end'");
    return root;
  }

 private:
  void Advance() { current_ = lexer_.Next(); }
  [[noreturn]] void Fail(std::string_view problem, std::string_view property = {}) const {
    lexer_.Fail(current_.line, property, problem);
  }
  bool AtPunct(char c) const {
    return current_.kind == Token::Kind::kPunct && current_.text.size() == 1 &&
           current_.text[0] == c;
  }
  bool AtName(std::string_view name) const {
    return current_.kind == Token::Kind::kName && current_.text == name;
  }
  // Refuses dotted names, which the lexer returns as one token; they are meant for properties.
  std::string ExpectName(std::string_view what) {
    if (current_.kind != Token::Kind::kName || current_.text.find('.') != std::string::npos) {
      Fail(std::string("expected ") + std::string(what));
    }
    std::string name = current_.text;
    Advance();
    return name;
  }

  ObjectNode ParseObject() {
    if (!AtName("object")) Fail("expected 'object'");
    ObjectNode node;
    node.line = current_.line;
    Advance();
    node.name = ExpectName("an object name");
    if (!AtPunct(':')) Fail("expected ':' after the object name");
    Advance();
    node.class_name = ExpectName("a class name");
    // Properties and nested objects may come in any order. 'end' and 'object' are tested first, so
    // neither can be a property's name.
    for (;;) {
      if (current_.kind == Token::Kind::kEnd) Fail("missing 'end' of object " + node.name);
      if (AtName("end")) {
        Advance();
        return node;
      }
      if (AtName("object")) {
        node.children.push_back(ParseObject());
        continue;
      }
      if (current_.kind != Token::Kind::kName) Fail("expected a property name");
      Property property;
      property.name = current_.text;
      property.line = current_.line;
      Advance();
      if (!AtPunct('=')) Fail("expected '='", property.name);
      // Kept before Advance replaces the token. Without the comparison, "Width =" followed by a
      // line "Height = 5" would take Height as the value of Width.
      const int equals_line = current_.line;
      Advance();
      // A value starts on its property's line; only lists and sets go on past it.
      if (current_.line != equals_line) {
        lexer_.Fail(equals_line, property.name, "missing value");
      }
      property.value = ParseValue(property.name);
      node.properties.push_back(std::move(property));
    }
  }

  // Leaves `current_` on the token after the value. `property` is used only in error messages.
  PropertyValue ParseValue(const std::string& property) {
    PropertyValue value;
    switch (current_.kind) {
      case Token::Kind::kInteger:
        value.kind = PropertyValue::Kind::kInteger;
        value.integer = current_.integer;
        Advance();
        return value;
      case Token::Kind::kName:
        if (current_.text.find('.') != std::string::npos) Fail("bad value", property);
        value.kind = PropertyValue::Kind::kIdentifier;
        value.identifier = current_.text;
        Advance();
        return value;
      case Token::Kind::kString:
        value.kind = PropertyValue::Kind::kString;
        value.string = current_.string;
        Advance();
        return value;
      case Token::Kind::kPunct:
        if (AtPunct('[')) {
          value.kind = PropertyValue::Kind::kSet;
          Advance();
          // [] is allowed, but a comma must be followed by a member, so [a,] fails. A missing ']'
          // cannot loop forever, as the end token is no member or comma.
          while (!AtPunct(']')) {
            if (!value.set.empty()) {
              if (!AtPunct(',')) Fail("expected ',' or ']'", property);
              Advance();
            }
            if (current_.kind != Token::Kind::kName) Fail("expected a set member", property);
            value.set.push_back(current_.text);
            Advance();
          }
          Advance();
          return value;
        }
        if (AtPunct('(')) {
          value.kind = PropertyValue::Kind::kStringList;
          Advance();
          // List items have no commas; blanks or line breaks separate them. 'a' 'b' is two items,
          // while 'a''b' is one item holding a quote.
          while (!AtPunct(')')) {
            if (current_.kind != Token::Kind::kString) Fail("expected a string or ')'", property);
            value.list.push_back(current_.string);
            Advance();
          }
          Advance();
          return value;
        }
        break;
      case Token::Kind::kEnd:
        break;
    }
    // Reached at the end of the text and for punctuation that opens no value, such as ')'.
    Fail("missing value", property);
  }

  Lexer lexer_;
  Token current_;
};

}  // namespace

DescriptionError::DescriptionError(std::string_view file, int line, std::string_view property,
                                   std::string_view problem)
    : std::runtime_error(ErrorText(file, line, property, problem)),
      line_(line),
      property_(property) {}

ObjectNode ParseDescription(std::string_view text, std::string_view file_name) {
  return Parser(text, file_name).ParseRoot();
}

}  // namespace vcl
