// Names of new spool files.
#include <QDate>
#include <QTime>
#include <fstream>

#include <gtest/gtest.h>

#include "core/spool/SpoolFileName.h"
#include "support/TestSupport.h"

namespace {

// Builds a UTC moment from its parts, with the milliseconds as the last argument.
QDateTime At(int y, int mo, int d, int h, int mi, int s, int ms) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

TEST(SpoolFileName, StemIsTheTimeDownToTheMillisecond) {
  // The stem is year, month, day, hour, minute, second and millisecond, each zero-padded: 7 ms
  // becomes "007" and January becomes "01".
  EXPECT_EQ(SpoolFileStem(At(2026, 12, 14, 9, 30, 5, 123)), "20261214093005123");
  EXPECT_EQ(SpoolFileStem(At(2027, 1, 2, 23, 4, 59, 7)), "20270102230459007");
}

TEST(SpoolFileName, PreparationsInOneMillisecondGetTheirOwnFiles) {
  testing_support::TempDir dir;
  const QDateTime time = At(2026, 12, 31, 23, 59, 59, 999);
  const auto first = FreeSpoolFileName(dir.path(), time);
  EXPECT_EQ(first, dir / "20261231235959999.spl");
  // Writing one byte makes the file exist, so the next call has to pass over this name.
  std::ofstream(first).put('x');
  const auto second = FreeSpoolFileName(dir.path(), time);
  // Once the name for a moment is taken, the next free name is one millisecond later: 23:59:59.999
  // on 31 December rolls over to 000 ms on 1 January of the next year.
  EXPECT_EQ(second, dir / "20270101000000000.spl");
  std::ofstream(second).put('x');
  EXPECT_EQ(FreeSpoolFileName(dir.path(), time), dir / "20270101000000001.spl");
}

}  // namespace
