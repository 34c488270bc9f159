/*
 * Passes saves between the game and the browser through two small JavaScript functions. Export
 * finishes within one call: bytes from the save system go straight into a download. Import is
 * split in two: ImportSave parks the callback and opens the picker, and later the page's change
 * handler calls presswork_import_picked, which leads to Picked and the import queue. The parked
 * callback is the state that links the two halves.
 */
#include "WebSaveTransfer.h"

#include <emscripten/emscripten.h>

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "src/framework/save/SaveSystem.h"
#include "src/framework/save/SaveTransferFiles.h"

namespace {

// slice copies the bytes out of the wasm heap, so the blob stays valid after the caller's vector
// is freed. The object URL is revoked a second later, to give the download time to start.
EM_JS(void, PressworkDownload, (const uint8_t* data, int size, const char* name), {
  const blob = new Blob([HEAPU8.slice(data, data + size)], { type: 'application/octet-stream' });
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  setTimeout(function() { URL.revokeObjectURL(link.href); link.remove(); }, 1000);
});

// The picked file goes to the in-memory file system, then to presswork_import_picked. Files
// larger than a save can be are refused here, before they are read.
EM_JS(void, PressworkPickSave, (const char* path, double maxBytes), {
  const target = UTF8ToString(path);
  const input = document.createElement('input');
  input.type = 'file';
  input.accept = '.dat,application/octet-stream';
  input.style.display = 'none';
  input.addEventListener('change', function() {
    const file = input.files && input.files[0];
    input.remove();
    if (!file) return;
    if (file.size > maxBytes) {
      ccall('presswork_import_picked', null, ['string', 'string'], ["", file.name]);
      return;
    }
    file.arrayBuffer().then(function(buffer) {
      // The file must be in place before the ccall, because Picked hands this path on to the
      // queue.
      FS.writeFile(target, new Uint8Array(buffer));
      ccall('presswork_import_picked', null, ['string', 'string'], [target, file.name]);
    });
  });
  document.body.appendChild(input);
  input.click();
});

constexpr const char* kPickedPath = "/tmp/presswork-import.dat";

}  // namespace

namespace presswork::web {

WebSaveTransfer::WebSaveTransfer(std::string folder, SaveFormat format, bool* sessionOver)
    : queue_(std::move(folder), format, sessionOver) {
  Vantor::Provide<ISaveTransfer>(this);
}

WebSaveTransfer::~WebSaveTransfer() {
  if (engine::Engine::Exists()) Vantor::Withdraw<ISaveTransfer>(this);
}

void WebSaveTransfer::ExportSave(std::function<void(bool ok, std::string message)> done) {
  SaveSystem* save = Vantor::FindSystem<SaveSystem>();
  if (!save) {
    done(false, "Could not export the save: the game has no save system");
    return;
  }
  const std::vector<uint8_t> bytes = save->ExportBytes();
  const std::string name = ExportFileName(engine::Engine::Get().GetPlatform().UtcNow());
  PressworkDownload(bytes.data(), static_cast<int>(bytes.size()), name.c_str());
  // Success means the download was handed to the browser, which reports nothing back here.
  done(true, "Downloaded " + name);
}

void WebSaveTransfer::ImportSave(std::function<void(bool ok, std::string message)> done) {
  importDone_ = std::move(done);
  PressworkPickSave(kPickedPath, static_cast<double>(SaveCodecLimits::MaxEncodedBytes));
}

void WebSaveTransfer::Picked(const std::string& path, const std::string& name) {
  // Taken out and cleared before it runs, so a callback that calls ImportSave again keeps its new
  // callback.
  auto done = std::move(importDone_);
  importDone_ = nullptr;
  if (!done) done = [](bool, std::string message) { engine::Log::Info(message); };
  if (path.empty()) {
    done(false, "Could not import: '" + name + "' is larger than any save");
    return;
  }
  queue_.Offer(path, name, done);
  // Offer must be finished with the path when it returns, as the in-memory copy goes here.
  std::remove(path.c_str());
}

}  // namespace presswork::web
