#pragma once
// A macro file's parameter header: the lines before the "---" that opens the macro's body, each
// naming one parameter the macro takes and the kind of value it holds, or a layout directive of
// the dialog that edits the macro's instances. Comment ("#") and empty lines are skipped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TLineaCabecera {
  enum class Tipo { parametro, separador_x, separador_y, ancho_etiquetas };
  Tipo tipo = Tipo::parametro;
  std::string tipoDato;   // the kind name, as written
  std::string nombre;     // the parameter's name
  std::string texto;      // the parameter's header text (its default); empty when none
  bool bObligatorio = true;
  bool bPorNivel = false;  // "-D": one value per difficulty level
  int32_t iNumero = 0;     // SEPARADOR_Y's label width, ANCHO_ETIQUETAS' width
};

// The longest header line read; the rest of a longer line is dropped.
constexpr size_t kLineaCabeceraMaxima = 255;

// The header's lines in order, up to a line beginning with "---" or the end of the text.
std::vector<TLineaCabecera> LeeCabeceraMacro(std::string_view texto);
// The macro's body: the text after the first "---", its leading blanks and line ends skipped.
// False (the body left empty) when the text holds no "---".
bool CuerpoMacro(std::string_view texto, std::string& cuerpo);
// The body with every placeholder blanked: from "$$" up to the next "." every character becomes
// a blank, and the next "$$" after that becomes two blanks.
void BlanqueaMarcadores(std::string& cuerpo);
// The macro's side: the word after the first ".BANDO" of the text, up to 15 characters; empty
// when none.
std::string BandoDeMacro(std::string_view texto);
