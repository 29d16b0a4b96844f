/*
 * Sorts the files of an import into lists on a worker thread and posts the panel a message per
 * file and one at the end. The panel then calls Finish, which joins the thread before handing over
 * the lists, so they need no lock.
 */
#include "resource/explorer/local_import_run.h"

#include <chrono>

#include "core/helpers/file_type_table.h"
#include "platform/win/message_queue.h"

namespace {

// The pace of the progress display.
constexpr auto kPerFile = std::chrono::milliseconds(100);
constexpr auto kBeforeDone = std::chrono::milliseconds(200);

}  // namespace

CLocalImportRun::~CLocalImportRun() {
  m_stopped = true;
  if (m_thread.joinable()) m_thread.join();
}

bool CLocalImportRun::Start(SImportJob job) {
  // The run counts as running until Finish is called, even after the thread has ended.
  if (m_running) return false;
  if (m_thread.joinable()) m_thread.join();
  m_running = true;
  m_stopped = false;
  m_thread = std::thread(&CLocalImportRun::RunImport, this, std::move(job));
  return true;
}

ImportLists CLocalImportRun::Finish() {
  if (m_thread.joinable()) m_thread.join();
  m_running = false;
  return std::move(m_lists);
}

void CLocalImportRun::RunImport(SImportJob job) {
  FileTypeTable types;
  BuildFileTypeTable(types);
  ImportLists lists;
  for (const SLocalResourceEntry& file : job.files) {
    if (m_stopped) break;
    ::PostMessage(job.panel, kImportStepMessage, 0, 0);
    std::this_thread::sleep_for(kPerFile);
    if (job.sortByType) {
      // Type 53 goes to list 2; a type outside the category range is dropped.
      const int index = file.type - 51;
      if (index >= 0 && index < kLocalCategoryKeys) lists[index].push_back(file);
    } else if (!job.vrOnly || IsVrPackFile(types, file.name)) {
      lists[0].push_back(file);
    }
  }
  // Stored before the done message is posted, because that message sends the panel to collect
  // them.
  m_lists = std::move(lists);
  std::this_thread::sleep_for(kBeforeDone);
  ::PostMessage(job.panel, kImportDoneMessage, 0, 0);
}
