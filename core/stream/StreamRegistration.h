#pragma once

// Registers the streaming framework's own classes: TCollection under 150,
// then under 80 (read only; writes always carry 150).
void RegisterStreamingClasses();
