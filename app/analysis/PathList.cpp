#include "app/analysis/PathList.h"

#include <fstream>

std::vector<QString> ReadPathList(const std::filesystem::path& file) {
  std::vector<QString> paths;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    paths.push_back(QString::fromStdString(line));
  }
  return paths;
}

std::string PathListBytes(const std::vector<QString>& paths) {
  std::string bytes;
  for (const QString& path : paths) bytes += path.toStdString() + "\r\n";
  return bytes;
}
