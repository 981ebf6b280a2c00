#pragma once
// The mirror tool's files: a mission and its group-script file turned into their left-right
// images (EditorNode::Mirror) and written beside them as "<name>_Inv.<extension>".
#include <string>

// "%s_Inv.%s" of the name split at the last "." of its last component; "_Inv" appended to a name
// without an extension.
std::string MirroredFileName(const char* szFichero);

// Reads the file into the editor's tree, mirrors it and writes it under MirroredFileName (a copy
// there is overwritten). False, logged, when it cannot be read or written.
bool MirrorFile(const char* szFichero);

// The mission file `szMision` (a name relative to the install folder) and the group-script file
// its MUNDO names in FILE_GRUPOS_SCRIPT (beside it): the group scripts first, then the mission.
// A mission without FILE_GRUPOS_SCRIPT is not mirrored (a WAR line); false then, and when either
// file fails.
bool MirrorMission(const char* szMision);
