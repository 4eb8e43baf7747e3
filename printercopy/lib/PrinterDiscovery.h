// The queues of the printer model: counting them, finding the USB queues
// that can be copied, and checking the chosen one again.
#pragma once

#include <QString>
#include <vector>

class QueueServer;

struct PrinterEntry {
  QString Name;
  QString Port;
  // The text of the entry in the dialog's list: "name (port)".
  QString Text() const;
};

// Upper-cases ASCII letters only.
QString AsciiUpper(const QString& text);

// The number of queues listed and of those using the driver (local and
// remote); a failed listing counts 0. Answers 0.
int CountQueuesOfDriver(QueueServer& server, const QString& driver, int* listed, int* ofDriver);
// 13 when more than 40 queues use the model's driver, else 0.
int CheckDriverQueueCount(QueueServer& server, const QString& model);
// The local queues of the model on a USB port, in listing order: 0; else
// 17 when a queue of the model was seen, 4 when none was.
int FindSourcePrinters(QueueServer& server, const QString& model, std::vector<PrinterEntry>* sources);
// The chosen source again: 0 on a USB port, 17 on another port, 4 when gone.
int CheckSourceQueue(QueueServer& server, const QString& sourceName);
