#pragma once

// Registers the article archive's catalogue classes (3010 to 3050).
void RegisterArchiveClasses();
