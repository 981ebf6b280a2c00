#pragma once
// Installs the row tables of the sixteen create-by-name registries (before InicializaRegistros).
void InstalaTablasRegistros();
