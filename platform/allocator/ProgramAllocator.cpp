// The heap settings of the program's executables, read by jemalloc when the
// first allocation is made (cmake/ProgramAllocator.cmake links this file and
// jemalloc into the executables that allocate much).
//
// Opening a job builds an object per plate, field and anchor: tens of
// megabytes of small allocations made in one go. On 4 KiB pages every first
// touch of a new page is a page fault, and those faults cost about half of
// the open on the machines measured. With transparent huge pages the heap
// grows in 2 MiB pages: a fault per 512 pages, and fewer TLB misses while the
// objects are walked. glibc's malloc can do the same only through an
// environment variable read at start, so the program uses jemalloc:
//   thp:always            the heap's extents are marked for huge pages even
//                         where the system leaves them to madvise;
//   metadata_thp:always   so are jemalloc's own tables;
//   background_thread:false  no purging thread: the program's heap is
//                         given back when it is freed, in the calling thread.
// The environment variable MALLOC_CONF still overrides these for a run.
extern "C" {
__attribute__((visibility("default"), used)) const char* malloc_conf =
    "thp:always,metadata_thp:always,background_thread:false";
}
