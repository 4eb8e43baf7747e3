#pragma once

// Registers every stored class of the program in start-up order. Safe to call
// more than once: registering a class again under its code changes nothing.
void RegisterAllStreamClasses();
