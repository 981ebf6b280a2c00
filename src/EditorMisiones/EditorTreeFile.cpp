/*
 * Turns mission text into a tree of EditorNode and back, for text in memory or in a file. On the
 * way in, LoadEditorTree reads the whole file and hands it to ReadEditorTree, which gathers the
 * header comments, lets EditorNode::Create build the root and then hangs the foot comments on it.
 * On the way out, SaveEditorTree gets the text from WriteEditorTree, which measures the tree
 * before writing it through an EditorTextStream, and then swaps the finished file into place. The
 * longer methods of that stream are here too. Failures come back as null or false after an ERR
 * line.
 */
#include "EditorMisiones/EditorTreeFile.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <new>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/LeeFicheroEntero.h"
#include "Base/Log.h"
#include "Base/Msb/Tokenizador.h"
#include "Base/Stream.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorTextStream.h"

int32_t EditorTextStream::Escribe(const void* pBuffer, int32_t n) {
  if (!pBuffer || n <= 0) return 0;
  Anade(static_cast<const char*>(pBuffer), size_t(n));
  return n;
}

// Vacia goes first so the bytes already waiting stay ahead of these. A piece larger than the
// buffer goes straight to the text; one of exactly TAM_BUFFER still fits, and m_uEnBuffer can be
// set rather than added to because the buffer has just been emptied.
void EditorTextStream::AnadeLargo(const char* p, size_t n) {
  Vacia();
  if (n > TAM_BUFFER) return static_cast<void>(m_Texto.append(p, n));
  std::memcpy(m_aBuffer, p, n);
  m_uEnBuffer = n;
}

void EditorTextStream::AnadeBlancos(size_t n) {
  static constexpr char kBlancos[] = "                                                                ";
  // Less one for the terminator, so no zero byte gets into the text.
  constexpr size_t kTrozo = sizeof kBlancos - 1;
  for (; n > kTrozo; n -= kTrozo) Anade(kBlancos, kTrozo);
  Anade(kBlancos, n);
}

// A null text still writes its line end.
void EditorTextStream::EscribeLinea(const char* szTexto) {
  if (szTexto) Anade(szTexto, std::strlen(szTexto));
  Anade("\r\n", 2);
}

std::unique_ptr<EditorNode> ReadEditorTree(const char* szTexto, TPerdidasLectura* pPerdidas) {
  if (!szTexto) szTexto = "";
  if (std::strlen(szTexto) >= size_t(INT32_MAX)) {  // the tokenizer's positions are 32-bit
    GLOG("ERR: [Editor] Texto MSB demasiado grande\n");
    return nullptr;
  }
  CTokenizadorMsb tokenizador;
  tokenizador.Init(szTexto, true);
  // The comments before the first node (a file's header) stay before its first item.
  std::vector<std::string> cabecera;
  // The comment's text has to be taken between Peek and Next. They wait in a vector because there
  // is no root to hold them yet.
  for (TTipoTokenMsb t; (t = tokenizador.Peek()) == TK_COMENTARIO_LINEA || t == TK_COMENTARIO_BLOQUE; tokenizador.Next())
    cabecera.emplace_back(tokenizador.GetComentario());
  // Kept before Create consumes the token: the message at the end needs to know how the text
  // began.
  const TTipoTokenMsb eTipo = tokenizador.Peek();
  std::unique_ptr<EditorNode> pRaiz;
  try {
    pRaiz = EditorNode::Create(tokenizador, nullptr);
    if (pRaiz && !cabecera.empty() && pRaiz->GetType() != EditorNode::TIPO_VALOR) {
      EditorCommentList& c = pRaiz->GetComments();
      EditorCommentList primeros;
      for (std::string& texto : cabecera) primeros.push_back({0, std::move(texto)});
      // Put in front of the comments Create found inside the root, so the header keeps its place
      // and its own order.
      c.insert(c.begin(), std::make_move_iterator(primeros.begin()), std::make_move_iterator(primeros.end()));
    }
    // The comments after it (the file's foot) stay with it; whatever else follows is not read.
    for (TTipoTokenMsb t; pRaiz && ((t = tokenizador.Peek()) == TK_COMENTARIO_LINEA || t == TK_COMENTARIO_BLOQUE);
         tokenizador.Next())
      pRaiz->AddTrailingComment(tokenizador.GetComentario());
  } catch (const std::bad_alloc&) {
    // What was read goes with the unwinding: no tree rather than part of one.
    GLOG("ERR: [Editor] Sin memoria para leer el texto Line: %d\n", tokenizador.GetLinea());
    return nullptr;
  }
  // Filled in even when the root is null, but not on the two early returns above, where the
  // caller's record stays as it was.
  if (pPerdidas) *pPerdidas = {tokenizador.GetTokensCortados(), tokenizador.GetLineaPrimerCorte()};
  // A text that began with a proper token and still gave no root gets no message from this check.
  if (!pRaiz && eTipo != TK_ABRE_LISTA && eTipo != TK_ABRE_TAGS && eTipo != TK_VALOR && eTipo != TK_MACRO)
    GLOG("ERR: [Editor] El texto no empieza por una lista, un bloque, un valor o una macro Line: %d Pos: %d\n",
         tokenizador.GetLinea(), tokenizador.GetColumna());
  return pRaiz;
}

std::unique_ptr<EditorNode> LoadEditorTree(const char* szFichero, TPerdidasLectura* pPerdidas) {
  std::unique_ptr<char[]> pTexto = LeeFicheroEntero(szFichero);
  if (!pTexto) {
    GLOG("ERR: [Editor] No puedo leer %s\n", szFichero ? szFichero : "");
    return nullptr;
  }
  std::unique_ptr<EditorNode> pRaiz = ReadEditorTree(pTexto.get(), pPerdidas);
  // A second line after ReadEditorTree's own, since that one does not know the file's name.
  if (!pRaiz) GLOG("ERR: [Editor] No puedo cargar %s en el editor\n", szFichero);
  return pRaiz;
}

std::string WriteEditorTree(EditorNode& raiz) {
  EditorTextStream texto;
  // The layout WriteNode follows comes from these measures, so they are taken on the tree as it
  // stands, just before writing.
  raiz.Measure();
  raiz.WriteNode(texto, 0);
  // The line end goes before each comment, not after: a tree with two foot comments gives tree,
  // CRLF, first, CRLF, second, and nothing after it.
  for (const std::string& c : raiz.GetTrailingComments()) {
    texto.EscribeLinea("");
    texto.Escribe(c.data(), static_cast<int32_t>(c.size()));
  }
  return std::move(texto.Texto());
}

namespace {

// The whole text into a new file; false when a write or the close fails.
bool EscribeEntero(const char* szFichero, const std::string& texto) {
  CStream* pStream = g_pGestorFicheros->Open(szFichero, CStream::MODO_ESCRITURA, true);
  if (!pStream) return false;
  // Fits in 32 bits because SaveEditorTree has already refused anything larger.
  const int32_t n = static_cast<int32_t>(texto.size());
  // An empty text has nothing to write and counts as written.
  bool bBien = n == 0 || pStream->Escribe(texto.data(), n) == n;
  // The close stands first in the && so that it runs after a failed write too.
  bBien = pStream->CierraComprobando() && bBien;
  CGestorFicheros::Close(pStream);
  return bBien;
}

// Goes through the host path, since std::filesystem knows nothing of the game's file system. With
// the error_code form a failed removal does not throw and is ignored: the save has already failed
// by then.
void BorraTemporal(const char* szFichero) {
  const std::string ruta = g_pGestorFicheros->RutaHost(szFichero);
  std::error_code ec;
  if (!ruta.empty()) std::filesystem::remove(ruta, ec);
}

}  // namespace

bool SaveEditorTree(EditorNode& raiz, const char* szFichero) {
  if (!g_pGestorFicheros || !szFichero || !szFichero[0]) {
    GLOG("ERR: [Editor] No hay fichero donde grabar\n");
    return false;
  }
  // The whole text is made in memory before any file is opened, so running out of memory here
  // leaves the disk untouched.
  std::string texto;
  try {
    texto = WriteEditorTree(raiz);
  } catch (const std::bad_alloc&) {
    GLOG("ERR: [Editor] Sin memoria para escribir %s\n", szFichero);
    return false;
  }
  if (texto.size() >= size_t(INT32_MAX)) {
    GLOG("ERR: [Editor] %s pasa de 2 GB: no se graba\n", szFichero);
    return false;
  }
  // The suffix is added to the full name: A.MSB is written as A.MSB.TMP.
  const std::string temporal = std::string(szFichero) + ".TMP";
  if (!EscribeEntero(temporal.c_str(), texto)) {
    GLOG("ERR: [Editor] No se ha podido escribir %s\n", temporal.c_str());
    BorraTemporal(temporal.c_str());
    return false;
  }
  if (g_pGestorFicheros->Renombra(temporal.c_str(), szFichero) != 0) {
    GLOG("ERR: [Editor] No se ha podido grabar %s\n", szFichero);
    BorraTemporal(temporal.c_str());
    return false;
  }
  raiz.m_bModificado = false;
  return true;
}
