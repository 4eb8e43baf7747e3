// Saves a job order and ends: "OrderSaveChild <file> <client> <jobs>" writes
// the order of that client with that many jobs ("Job<i>.tlv") into file.
// The test that starts it cuts the save short at each of its steps.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/Registration.h"
#include "core/model/Commessa.h"
#include "core/model/TrPrj.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <file> <client> <jobs>\n", argv[0]);
    return 2;
  }
  try {
    RegisterAllStreamClasses();
    TCommessa order;
    order.Client = argv[2];
    std::vector<std::unique_ptr<TTrPrj>> jobs;
    for (int i = 0; i < std::stoi(argv[3]); ++i) {
      jobs.push_back(std::make_unique<TTrPrj>());
      jobs.back()->FilePath = "Job" + std::to_string(i) + ".tlv";
      order.Jobs.push_back(jobs.back().get());
    }
    order.SaveToFile(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
