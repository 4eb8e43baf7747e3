#pragma once

// Registers the generator's stored classes: TGenRec under 1260.
void RegisterGeneratorClasses();
