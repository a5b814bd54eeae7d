// SPDX-License-Identifier: MIT
// The game in a page. The content is the data file's /content; the page's address may add
// options (index.html turns ?language=ru&ads-timeout=0 into --language ru --ads-timeout 0).
// The user folder's kept files are read from the browser first, so the game starts after
// main has returned, once they are there.
#include <emscripten.h>

#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/UserStorage.h"
#include "engine/services/FilePrefs.h"

int main(int argc, char** argv) {
    static std::vector<std::string> args;
    args = {"--data-dir", "/content"};
    args.insert(args.end(), argv + 1, argv + argc);
    app::OpenUserStorage(engine::FilePrefs::DefaultUserDir(), [] {
        const int status = app::Main(args);
        // Only a run that could not start comes back here (a running game never does).
        if (status != 0)
            EM_ASM(
                {
                    if (Module.splatformStopped) Module.splatformStopped($0);
                },
                status);
    });
    return 0;
}
