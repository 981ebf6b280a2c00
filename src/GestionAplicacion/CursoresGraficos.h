#pragma once
// The mouse-cursor table: 165 cursors chosen by number (0 the arrow), each an animation of named
// graphics of the cursor library; and the holders of the cursor library and of the mission-logic
// library "DATA\INTENDENCIA\Intendencia.grl".
#include <cstdint>
#include <memory>
#include <vector>

class GEGrafico;
class GELibreriaGrafica;

constexpr int32_t CANT_CURSORES_GRAFICOS = 165;
constexpr int32_t CURSOR_SUSTITUTO = 67;  // stands in for substitutable cursors while NOVIOLETAS is on

// One animation step: its graphic stays for `iFrames` calls of Avanza. A step without a name
// closes the animation.
struct TPasoCursor {
  int32_t iFrames = 1;
  const char* pszNombre = nullptr;
  GEGrafico* pGrafico = nullptr;
};

struct TCursorGrafico {
  int32_t iNumero = 0;
  std::vector<TPasoCursor> Pasos;  // the closing step included
  bool bSustituible = false;
  int32_t iPasoActual = 0;
  int32_t iContador = 0;
  int32_t iTipoEfecto = 0;  // 0 none; 1 or 2: the lens effect, plain or its variant
  const char* pszEfecto = nullptr;
  GEGrafico* pEfecto = nullptr;
  bool bMostrarMarca = false;
};

// The built-in table (filled before the program starts).
const TCursorGrafico* GetCursorGrafico(int32_t numero);

class GestorCursoresGraficos {
 public:
  GestorCursoresGraficos();
  ~GestorCursoresGraficos();

  // Loads "DATA\INTERFAZ\CURSORESCONSOLA.GRL" for the console interface, else
  // "DATA\INTERFAZ\CURSORES.GRL", and binds the table's names to its graphics; 0 on success.
  int32_t Carga(bool interfazConsolas);
  void Libera();

  GEGrafico* GetGrafico(int32_t numero);
  GEGrafico* GetGraficoEfecto(int32_t numero);
  void Reinicia(int32_t numero);
  // One frame of the cursor's animation; true when its step changed.
  bool Avanza(int32_t numero);

 private:
  bool m_bInicializado = false;
  std::unique_ptr<GELibreriaGrafica> m_pLibreria;
};

class GestorGraficosIntendencia {
 public:
  GestorGraficosIntendencia();
  ~GestorGraficosIntendencia();
  int32_t Carga();
  GELibreriaGrafica* GetLibreria() { return m_bInicializado ? m_pLibreria.get() : nullptr; }

 private:
  bool m_bInicializado = false;
  std::unique_ptr<GELibreriaGrafica> m_pLibreria;
};
