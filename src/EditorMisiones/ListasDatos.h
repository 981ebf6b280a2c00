#pragma once
// The two data files whose lines the editor's fillers list: the sound list (a record per line:
// "*CODE wav1 wav2 ...") and the global text table (a line per text: a four-character id, a blank,
// the text). Read whole; nothing is read past the text's end or a line's.
#include <string>
#include <vector>

// From each line starting with "*", the text after the first blank that follows, up to the end of
// its line (CR or LF). A last record without its line end is not listed.
std::vector<std::string> SonidosDeLista(const char* szTexto);

struct TLineaTexto {
  std::string id;     // the line's first four characters (fewer on a shorter line)
  std::string texto;  // from its sixth character on; empty on a line of fewer than six
};
// Every line up to its CR or LF; blank lines are skipped.
std::vector<TLineaTexto> LineasDeTextos(const char* szTexto);
