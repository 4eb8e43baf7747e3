#pragma once

// Registers the attribute module's classes: TAttrField (1000).
void RegisterAttrClasses();
