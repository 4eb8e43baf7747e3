// The pages a print pass draws on: the canvas of the open page, its size in
// device units and the start of the next page of the same document. The
// print document is one; a recording of the pages is another.
#pragma once

class Canvas;

class TPrintPages {
 public:
  virtual ~TPrintPages() = default;
  virtual ::Canvas& Canvas() = 0;
  virtual void NewPage() = 0;
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;

 protected:
  TPrintPages() = default;
  TPrintPages(const TPrintPages&) = default;
  TPrintPages& operator=(const TPrintPages&) = default;
};
