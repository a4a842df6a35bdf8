#include "fuzz/mutator.hpp"

#include <cctype>

namespace {
const std::vector<std::string>& Tokens() {
  static const std::vector<std::string> t = {
      "{", "}", "[", "]", "\"", ",", ":", "null", "true", "false", "0", "-1", "1", "12", "13", "3", "2147483647",
      "2147483648", "-2147483649", "4294967296", "9223372036854775807", "18446744073709551616", "1e309", "-1e309",
      "1e-400", "0.5", "-0.0", "NaN", "\"nan\"", "\"inf\"", "\"-inf\"", "\"\"", "\"1|2|3\"", "\"||\"", "\"5,4,4\"",
      "\",,\"", "\" 7 \"", "\"+-3\"", "\\u0000", "\\ud800", "\xff\xfe", "\xc3\x28", "{\"t\":\"int\",\"v\":1}",
      "{\"t\":\"float\",\"v\":\"nan\"}", "{\"t\":\"string\",\"v\":\"x\"}", "{\"stick\":[]}", "{\"stick\":[1,2,3,4]}",
      "\"stick\"", "\"data\"", "\"rows\"", "\"ids\"", "\"typeLevel\"", "\"level\"", "\"hopSkins\"", "\"curTheme\"",
      "\"omd27\"", "\"levelRateData\"", "\"ads_interval\"", "\"level_design\"", "\"taichi_threshold\"",
  };
  return t;
}

const std::vector<std::string>& Numbers() {
  static const std::vector<std::string> n = {
      "0", "-1", "1", "2", "3", "4", "8", "12", "13", "15", "16", "26", "27", "28", "99", "100", "999", "1000", "1001",
      "65535", "2147483647", "-2147483648", "2147483648", "-2147483649", "1e9", "1e309", "-1e309", "0.5", "-0.5",
      "1.5e3", "100000000000000000000", "true", "null", "\"7\"", "[]", "{}",
  };
  return n;
}

bool IsNumberChar(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == 'e' || c == '+'; }
}  // namespace

// Swaps one number in the text for a value at a type limit or of another type.
void Mutator::ReplaceNumber(std::string& s) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < s.size(); ++i)
    if (std::isdigit(static_cast<unsigned char>(s[i])) && (i == 0 || !IsNumberChar(s[i - 1]))) starts.push_back(i);
  if (starts.empty()) return;
  size_t b = starts[Pick(starts.size())];
  if (b > 0 && s[b - 1] == '-') --b;
  size_t e = b + 1;
  while (e < s.size() && IsNumberChar(s[e])) ++e;
  s.replace(b, e - b, Numbers()[Pick(Numbers().size())]);
}

void Mutator::OneChange(std::string& s, const std::vector<std::string>& corpus) {
  const size_t n = s.size();
  switch (Pick(11)) {
    case 0:  // flip a bit
      if (n) s[Pick(n)] ^= static_cast<char>(1u << Pick(8));
      break;
    case 1:  // an interesting byte
      if (n) s[Pick(n)] = "\0\x01\x7f\x80\xff\"\\{}[],:0"[Pick(14)];
      break;
    case 2:  // cut a piece
      if (n) {
        size_t at = Pick(n);
        s.erase(at, 1 + Pick(std::min<size_t>(n - at, 16)));
      }
      break;
    case 3:  // truncate, as a torn write would
      if (n) s.resize(Pick(n));
      break;
    case 4:  // copy a piece elsewhere
      if (n) {
        size_t at = Pick(n), len = 1 + Pick(std::min<size_t>(n - at, 64));
        s.insert(Pick(n + 1), s.substr(at, len));
      }
      break;
    case 5:  // a JSON token
      s.insert(Pick(n + 1), Tokens()[Pick(Tokens().size())]);
      break;
    case 6:
    case 7:  // a number at a limit or of another type (the parse still succeeds)
      ReplaceNumber(s);
      break;
    case 8: {  // deep nesting: unclosed, or a whole value near the readers' limit or far past it
      size_t at = Pick(n + 1);
      if (Pick(2)) {
        s.insert(at, std::string(1 + Pick(3000), Pick(2) ? '[' : '{'));
      } else {
        const size_t depth = 1 + Pick(Pick(2) ? 400 : 250000);
        s.insert(at, std::string(depth, '[') + std::string(depth, ']'));
      }
      break;
    }
    case 9:  // splice with another corpus entry
      if (!corpus.empty()) {
        const std::string& o = corpus[Pick(corpus.size())];
        s = s.substr(0, Pick(n + 1)) + o.substr(Pick(o.size() + 1));
      }
      break;
    default:  // repeat a piece many times (long arrays, long texts)
      if (n) {
        size_t at = Pick(n), len = 1 + Pick(std::min<size_t>(n - at, 24));
        std::string piece = s.substr(at, len), many;
        for (size_t k = 0, times = 2 + Pick(200); k < times; ++k) many += piece;
        s.insert(at, many);
      }
      break;
  }
}

std::string Mutator::Mutate(const std::string& input, const std::vector<std::string>& corpus) {
  std::string s = input;
  for (size_t k = 0, changes = 1 + Pick(4); k < changes; ++k) OneChange(s, corpus);
  // Large enough for the deep inputs that once overflowed the stack (a 400 KB answer).
  if (s.size() > kMaxInput) s.resize(kMaxInput);
  return s;
}

std::string Mutator::MutateValues(const std::string& input) {
  std::string s = input;
  for (size_t k = 0, changes = 1 + Pick(3); k < changes; ++k) ReplaceNumber(s);
  return s;
}
