// veltatool briefing|interludio|tutorial build SOURCE OUT: the front end's scripted files as MSB
// text, from line sources (# starts a comment).
//
// briefing:
//   end_event CODE                     EVENTO_AL_FINALIZAR (write "" for the empty text)
//   KEYWORD [KEY=VALUE ...]            one line of LINEAS; a VALUE with commas is a list
// interludio:
//   library NAME.GRL                   GRL_LIB (in DATA\INTERLUDIOS)
//   window WIDTH HEIGHT [BACKGROUND]   VENTANA
//   character TOKEN ABI X Y ANGLE      one of PERSONAJES
//   step TICK TOKEN SEQUENCE [loop]    one LanzaSecuencia step of SCRIPT
// tutorial:
//   briefing NAME                      BRIEFING
//   ORDER [PARAMETER ...]              one order of ORDENES; a PARAMETER with commas (x,y,z,SCENARIO)
//                                      is a position list
// Keywords and orders are checked against the game's tables; --raw writes unknown ones too, so
// that broken files can be made.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "veltatool/Command.h"
#include "veltatool/rle_grid.h"

namespace veltatool {
namespace {

// Turns tokenised source lines into MSB text, with one writer for each of the three formats. The
// shared template comando reads the source, runs the writer it was instantiated with, and writes
// the result. Writers collect the parts of the output in separate strings and join them at the
// end, so the order of the output does not depend on where header lines stand in the source. They
// report a bad line by throwing, and comando turns that into a message and an exit code. The
// keyword tables here are what the writers check against unless raw is set.
const std::set<std::string> kLineas = {
    "SETPOS", "SETESCENARIO", "SETCAMARA", "SETZOOM", "RUNJUEGO_ON", "RUNJUEGO_OFF", "DRAWJUEGO_ON", "DRAWJUEGO_OFF",
    "STARTGOTO", "STARTGOTO1", "STARTGOTO2", "STARTGOTO3", "STARTGOTO4", "STARTGOTO5", "STARTGOTO6",
    "STARTGIRACAMARA", "STARTSIGUEBICHO", "STARTWAVE", "STARTWAVE1", "STARTWAVE2", "STARTWAVE3", "STARTWAVEM",
    "STARTBMP", "STARTVIDEO", "WAIT", "WAITWAVE", "WAITWAVE1", "WAITWAVE2", "WAITWAVE3", "WAITGOTO", "WAITGOTO1",
    "WAITGOTO2", "WAITGOTO3", "WAITGOTO4", "WAITGOTO5", "WAITGOTO6", "WAITGIRACAMARA", "WAITVIDEO", "STOPBMP",
    "SETFORMATOESCRITORIO_UNO_0", "SETFORMATOESCRITORIO_DOS_0", "SETFORMATOESCRITORIO_DOS_1",
    "SETFORMATOESCRITORIO_TRES_0", "SETFORMATOESCRITORIO_TRES_1", "SETFORMATOESCRITORIO_CUATRO_0",
    "SETFORMATOESCRITORIO_CUATRO_1", "SETFORMATOESCRITORIO_CINCO_0", "SETFORMATOESCRITORIO_SEIS_0",
    "STARTINTERLUDIO", "WAITINTERLUDIO", "WAITMENSAJETEXTO", "SETFORMATOESCRITORIO_LIBRE", "LANZAEVENTOINTENDENCIA"};

// Orders a tutorial may use. The match is exact, case included, so an order missing from this set
// is refused without --raw.
const std::set<std::string> kOrdenes = {
    "ESPERAR_TIEMPO", "ESPERAR_EVENTO", "ESPERAR_BICHO_EN_SECTOR", "ESPERAR_BICHO_CERCA_POS", "ESPERAR_BICHO_MUERTO",
    "ESPERAR_FIN_WAV", "LANZAR_EVENTO", "GLOG", "SELECCIONAR_VISOR", "ENGANCHA_VISOR_EN_BICHO", "VISOR_VE_A_POS",
    "VISOR_PON_EN_POS", "DESENGANCHA_VISOR", "SET_FORMATO_VISORES", "SET_ZOOM_VISOR", "SET_NEXT_CAMARA_VISOR",
    "SET_PREV_CAMARA_VISOR", "SET_FLAG_INTENDENCIA", "NOTIFICA_BRIEFING", "SI_CONTROLA", "NO_CONTROLA",
    "PON_MARCA_GRAFICA", "QUITA_MARCA_GRAFICA", "PON_TEXTO", "QUITA_TEXTO", "LANZAR_WAV", "LANZAR_WAV_LOOP",
    "FINALIZAR_WAV"};

std::string donde(const SourceLine& l) { return "line " + std::to_string(l.number) + ": "; }

// A value: "a,b,c" becomes the list ( a b c ).
std::string valor(const std::string& v) {
  // A value without a comma passes through unchanged. Otherwise the loop copies the piece before
  // each comma and the final append takes what is left: "10,20,30" becomes "( 10 20 30 )". An
  // empty piece adds nothing but a blank, so "a," gives a list with a single item.
  if (v.find(',') == std::string::npos) return v;
  std::string s = "(";
  size_t i = 0;
  for (size_t j; (j = v.find(',', i)) != std::string::npos; i = j + 1) s.append(" ").append(v, i, j - i);
  return s.append(" ").append(v, i).append(" )");
}

std::string briefing(const std::vector<SourceLine>& lineas, bool raw) {
  std::string cabecera, cuerpo;
  for (const SourceLine& l : lineas) {
    const auto& t = l.tokens;
    // end_event may stand anywhere in the source, since its text is kept apart from the lines; if
    // it is repeated, the last one wins. The first token is read without a test, so the reader
    // must not hand over a line without tokens.
    if (t[0] == "end_event") {
      if (t.size() != 2) throw std::runtime_error(donde(l) + "expected 'end_event CODE'");
      cabecera = "  .EVENTO_AL_FINALIZAR " + t[1] + "\n";
      continue;
    }
    // Raw mode lifts this keyword check alone. The shape of end_event and of the KEY=VALUE items
    // is still enforced below and above.
    if (!raw && !kLineas.count(t[0])) throw std::runtime_error(donde(l) + "unknown line keyword " + t[0]);
    cuerpo += "    ( " + t[0];
    if (t.size() > 1) {
      cuerpo += " [";
      for (size_t i = 1; i < t.size(); ++i) {
        // The split is at the first '=', so the value may hold further ones. An item that starts
        // with '=' has no key and is refused. POS=10,20 is written as ".POS ( 10 20 )".
        const size_t igual = t[i].find('=');
        if (igual == std::string::npos || igual == 0) throw std::runtime_error(donde(l) + "expected KEY=VALUE");
        cuerpo += " ." + t[i].substr(0, igual) + " " + valor(t[i].substr(igual + 1));
      }
      cuerpo += " ]";
    }
    cuerpo += " )\n";
  }
  return "[\n" + cabecera + "  .LINEAS\n  (\n" + cuerpo + "  )\n]\n";
}

std::string interludio(const std::vector<SourceLine>& lineas, bool raw) {
  std::string lib, ventana, personajes, script;
  // Tokens of the characters declared so far, used to check the steps.
  std::set<std::string> fichas;
  for (const SourceLine& l : lineas) {
    const auto& t = l.tokens;
    // Each branch tests the word together with its number of tokens, so a known word with the
    // wrong count falls through to the error at the end, in raw mode too. A second library or
    // window replaces the first, while characters and steps add up in source order.
    if (t[0] == "library" && t.size() == 2) {
      lib = t[1];
    } else if (t[0] == "window" && (t.size() == 3 || t.size() == 4)) {
      ventana = ".ANCHO " + t[1] + " .ALTO " + t[2] + (t.size() == 4 ? " .BITMAP_FONDO " + t[3] : "");
    } else if (t[0] == "character" && t.size() == 6) {
      // The length limit holds in raw mode as well.
      if (t[1].size() > 51) throw std::runtime_error(donde(l) + "a TOKEN has at most 51 characters");
      fichas.insert(t[1]);
      personajes += "      [ .TOKEN " + t[1] + " .ABI " + t[2] + " .POS_BASE ( " + t[3] + " " + t[4] + " ) .ANGULO " +
                    t[5] + " ]\n";
    } else if (t[0] == "step" && (t.size() == 4 || (t.size() == 5 && t[4] == "loop"))) {
      // The set holds what earlier lines declared, so a character must come before the steps that
      // use it.
      if (!raw && !fichas.count(t[2])) throw std::runtime_error(donde(l) + "no character " + t[2]);
      script += "    ( " + t[1] + " LanzaSecuencia [ .PERSONAJE " + t[2] + " .SECUENCIA " + t[3] +
                (t.size() == 5 ? " .LOOP 1" : "") + " ] )\n";
    } else {
      throw std::runtime_error(donde(l) + "expected library, window, character or step");
    }
  }
  // Checked after the loop because these lines may come in any order. An interlude without steps
  // is accepted and gets an empty SCRIPT list; raw mode also lets the other parts be empty.
  if (!raw && (lib.empty() || ventana.empty() || personajes.empty()))
    throw std::runtime_error("an interlude needs its library, window and a character");
  return "[\n  .GRL_LIB " + lib + "\n  .VENTANA [ " + ventana + " ]\n  .ELEMENTOS [ .PERSONAJES\n    (\n" + personajes +
         "    ) ]\n  .SCRIPT\n  (\n" + script + "  )\n]\n";
}

std::string tutorial(const std::vector<SourceLine>& lineas, bool raw) {
  std::string nombre, ordenes;
  for (const SourceLine& l : lineas) {
    const auto& t = l.tokens;
    // A briefing line with any other number of tokens is treated as an order: it is refused as
    // unknown, or in raw mode written out among the orders.
    if (t[0] == "briefing" && t.size() == 2) {
      nombre = t[1];
      continue;
    }
    if (!raw && !kOrdenes.count(t[0])) throw std::runtime_error(donde(l) + "unknown order " + t[0]);
    // Each order begins with a '$' of its own, and its parameters follow with no brackets around
    // them. PON_TEXTO A 1,2 becomes "$ PON_TEXTO A ( 1 2 )".
    ordenes += "    $ " + t[0];
    for (size_t i = 1; i < t.size(); ++i) ordenes.append(" ").append(valor(t[i]));
    ordenes += "\n";
  }
  if (!raw && nombre.empty()) throw std::runtime_error("a tutorial script needs its briefing");
  return "[\n  .BRIEFING " + nombre + "\n  .ORDENES\n  (\n" + ordenes + "  )\n]\n";
}

// The writer is a template argument, so each command gets its own instance with the signature the
// registration takes once wrapped. The name passed in is used for messages only. Returns 2 for
// wrong usage and 1 for a source that cannot be read or is refused.
template <std::string (*Escribe)(const std::vector<SourceLine>&, bool)>
int comando(std::span<char*> args, const char* nombre) {
  // --raw is recognised only as the fourth argument; four arguments with anything else there give
  // the usage text.
  const bool raw = args.size() == 4 && std::strcmp(args[3], "--raw") == 0;
  if ((args.size() != 3 && !raw) || std::strcmp(args[0], "build") != 0) {
    std::fprintf(stderr, "usage: veltatool %s build SOURCE OUT [--raw]\n", nombre);
    return 2;
  }
  std::vector<SourceLine> lineas;
  if (!read_source(args[1], lineas)) return 1;
  std::string texto;
  try {
    texto = Escribe(lineas, raw);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "veltatool %s: %s: %s\n", nombre, args[1], e.what());
    return 1;
  }
  // The output is opened after the whole text has been built, so a refused source leaves an
  // existing file untouched. Binary mode keeps the line ends as plain \n on Windows too.
  std::ofstream out(args[2], std::ios::binary);
  out << texto;
  return out ? 0 : 1;
}

int briefing_cmd(std::span<char*> a) { return comando<briefing>(a, "briefing"); }
int interludio_cmd(std::span<char*> a) { return comando<interludio>(a, "interludio"); }
int tutorial_cmd(std::span<char*> a) { return comando<tutorial>(a, "tutorial"); }

// The command names also appear in the wrappers above, where they feed the messages, so a renamed
// command has to change in both places.
const Registro r1("briefing", "briefing build SOURCE OUT [--raw] (a briefing's lines as MSB text)", briefing_cmd);
const Registro r2("interludio", "interludio build SOURCE OUT [--raw] (an interlude as MSB text)", interludio_cmd);
const Registro r3("tutorial", "tutorial build SOURCE OUT [--raw] (a tutorial script as MSB text)", tutorial_cmd);

}  // namespace
}  // namespace veltatool
