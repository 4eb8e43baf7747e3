#include "app/lib/ProgramForms.h"

TProgramForm::TProgramForm(QWidget* owner, const char* name) : QDialog(owner) { setObjectName(name); }
