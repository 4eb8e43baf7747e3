// What print preparation needs of the catalogue and of the main window's
// open jobs, reached in one place: choosing another article with its plate
// template, and handing a new job to the main window. Tests put answers of
// their own in place of the program's.
#pragma once

#include <functional>
#include <memory>

class QWidget;
class TArticolo;
class TPiastra;
class TTrPrj;

struct TCatalogueChoice {
  std::unique_ptr<TArticolo> Article;
  std::unique_ptr<TPiastra> PlateTemplate;
};

struct TPrintPrepServices {
  // The catalogue dialog in its choosing mode; an empty choice changes
  // nothing.
  std::function<TCatalogueChoice(QWidget* owner)> ChooseArticle;
  // Hands the job to the main window as a new open job; false when it was
  // not taken (the caller then frees it).
  std::function<bool(std::unique_ptr<TTrPrj>& job)> AddNewJob;

  // The program's own answers.
  static TPrintPrepServices Program();
};
