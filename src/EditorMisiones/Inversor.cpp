/*
 * Loads a file as an EditorNode tree, mirrors it in memory and saves it under a derived name,
 * either for one file or for a mission together with its group scripts. The source files stay as
 * they are.
 */
#include "EditorMisiones/Inversor.h"

#include <cstring>
#include <memory>

#include "Base/Log.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorTreeFile.h"

std::string MirroredFileName(const char* szFichero) {
  const std::string nombre = szFichero ? szFichero : "";
  const size_t barra = nombre.find_last_of("\\/");
  const size_t punto = nombre.rfind('.');
  // A dot counts only after the last separator: A.B\M becomes A.B\M_Inv, while A\M.mis becomes
  // A\M_Inv.mis.
  if (punto == std::string::npos || (barra != std::string::npos && punto < barra)) return nombre + "_Inv";
  return nombre.substr(0, punto) + "_Inv" + nombre.substr(punto);
}

bool MirrorFile(const char* szFichero) {
  std::unique_ptr<EditorNode> pRaiz = LoadEditorTree(szFichero);
  if (!pRaiz) return false;
  pRaiz->Mirror();
  const std::string destino = MirroredFileName(szFichero);
  if (!SaveEditorTree(*pRaiz, destino.c_str())) return false;
  GLOG("INF: [Inversor] %s invertido en %s\n", szFichero, destino.c_str());
  return true;
}

bool MirrorMission(const char* szMision) {
  // This tree serves only to read the key; MirrorFile loads the mission again.
  std::unique_ptr<EditorNode> pRaiz = LoadEditorTree(szMision);
  if (!pRaiz) return false;
  const EditorNode* pMundo = pRaiz->GetByKey("MUNDO");
  char szGrupos[260];
  if (!pMundo || !pMundo->GetKeyText("FILE_GRUPOS_SCRIPT", szGrupos, sizeof szGrupos) || !szGrupos[0]) {
    GLOG("WAR: [Inversor] %s no tiene MUNDO FILE_GRUPOS_SCRIPT: no se invierte\n", szMision);
    return false;
  }
  // The group-script file lies in the mission's folder.
  const std::string mision = szMision;
  const size_t barra = mision.find_last_of("\\/");
  const std::string grupos = (barra == std::string::npos ? std::string() : mision.substr(0, barra + 1)) + szGrupos;
  // The && stops at a failed group-script file, so no mirrored mission is written without its
  // scripts.
  return MirrorFile(grupos.c_str()) && MirrorFile(szMision);
}
