#pragma once
// How a developer dialog opens: by its 32-character token, the open one is shown and focused,
// else a new one is made (the dialog framework owns it and deletes it after it ends). Only beside
// a running game window (the framework exists) that is not in full-screen mode, unless asked.
// An unknown token is logged. False when nothing was opened.
bool AbreOEnfocaDialogoDesarrollo(const char* szToken, bool bAunEnPantallaCompleta = false);
