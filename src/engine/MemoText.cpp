// Memo text back from an editor, which knows only LF: the text around the
// edited part keeps the bytes it was stored with, so a memo written by
// dBase (CR LF), a Unix tool (LF) or an old Mac program (CR) changes only
// where the user changed it.
#include <cstddef>
#include <string>
#include <vector>

#include "FieldInput.h"

namespace {

// Text with every CR LF, CR and LF as one LF; Starts[i] is where the
// character at i began in Text, Starts[size] is Text's end.
struct Normalised {
  std::string Text;
  std::vector<std::size_t> Starts;
  std::size_t CrLf = 0, Lf = 0, Cr = 0;
};

Normalised Normalise(const std::string& Text) {
  Normalised out;
  out.Text.reserve(Text.size());
  out.Starts.reserve(Text.size() + 1);
  for (std::size_t at = 0; at < Text.size();) {
    out.Starts.push_back(at);
    if (Text[at] == '\r' && at + 1 < Text.size() && Text[at + 1] == '\n') {
      out.Text.push_back('\n');
      ++out.CrLf;
      at += 2;
    } else {
      if (Text[at] == '\n') ++out.Lf;
      if (Text[at] == '\r') ++out.Cr;
      out.Text.push_back(Text[at] == '\r' ? '\n' : Text[at]);
      ++at;
    }
  }
  out.Starts.push_back(Text.size());
  return out;
}

// The break Original uses most; CR LF, as dBase writes memos, when it has
// none or on a tie.
std::string DominantBreak(const Normalised& Original) {
  if (Original.Lf > Original.CrLf && Original.Lf >= Original.Cr) return "\n";
  if (Original.Cr > Original.CrLf && Original.Cr > Original.Lf) return "\r";
  return "\r\n";
}

}  // namespace

std::string KeepLineEnds(const std::string& Original, const std::string& Edited) {
  const Normalised was = Normalise(Original);
  // An editor that hands back CR or CR LF after all means the same breaks.
  const std::string now = Normalise(Edited).Text;
  const std::string& old = was.Text;
  const std::string newline = DominantBreak(was);

  std::size_t prefix = 0;
  while (prefix < old.size() && prefix < now.size() && old[prefix] == now[prefix])
    ++prefix;
  std::size_t suffix = 0;
  while (suffix < old.size() - prefix && suffix < now.size() - prefix &&
         old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
    ++suffix;

  for (;;) {
    std::string middle;
    for (std::size_t i = prefix; i < now.size() - suffix; ++i)
      if (now[i] == '\n')
        middle += newline;
      else
        middle.push_back(now[i]);
    const std::size_t front = was.Starts[prefix];
    const std::size_t back = was.Starts[old.size() - suffix];
    // A lone CR kept on one side and an LF on the other would read as one
    // CR LF break where there are two: the kept break then goes with the
    // edited part and is written as it is.
    const bool frontEndsInCr = front > 0 && Original[front - 1] == '\r';
    const char afterFront = !middle.empty() ? middle.front() : back < Original.size() ? Original[back] : '\0';
    if (frontEndsInCr && afterFront == '\n') {
      --prefix;
      continue;
    }
    const bool backStartsWithLf = back < Original.size() && Original[back] == '\n';
    const bool beforeBackIsCr = !middle.empty() ? middle.back() == '\r' : frontEndsInCr;
    if (backStartsWithLf && beforeBackIsCr) {
      --suffix;
      continue;
    }
    return Original.substr(0, front) + middle + Original.substr(back);
  }
}
