#pragma once
// Registers the templates of the editor window, its pickers and its collision-map tool with the
// window system (again each time: the same templates).
void RegistraPlantillasEditor();
