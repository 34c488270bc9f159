#!/usr/bin/env python3
"""The layer check fails on an upward include, naming the file, the line and the include, and
passes a tree whose includes all look down."""
import pathlib
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check_layers.py"


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = pathlib.Path(root, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        done = subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)
        return done.returncode, done.stdout


def main():
    faults = []
    cases = [
        # (files, expected exit code, lines the report must hold)
        ({"src/economy/Wallet.cpp": '#include "src/framework/events/EventManager.h"\n#include "engine/core/Log.h"\n',
          "src/game/Startup.cpp": '#include "src/economy/Wallet.h"\n',
          "apps/cli/main.cpp": '#include "src/game/Startup.h"\n'}, 0, []),
        ({"src/framework/save/Save.cpp": '#include <vector>\n\n#include "src/app/AppSystem.h"\n'}, 1,
         ['src/framework/save/Save.cpp:3: includes "src/app/AppSystem.h", a layer above']),
        ({"src/production/Machine.cpp": '#include "src/game/StartupScene.h"\n'}, 1,
         ['src/production/Machine.cpp:1: includes "src/game/StartupScene.h", a layer above']),
        ({"src/economy/Wallet.cpp": '#include "src/app/windows/WindowSystem.h"\n'}, 1,
         ['src/economy/Wallet.cpp:1: includes "src/app/windows/WindowSystem.h"; src/economy/ stays apart from src/app/windows/']),
        ({"engine/core/Scene.cpp": '#include "src/framework/systems/Vantor.h"\n'}, 1,
         ['engine/core/Scene.cpp:1: includes "src/framework/systems/Vantor.h", a layer above']),
        ({"src/garden/Store.cpp": '#include "src/economy/Wallet.h"\n'}, 1,
         ["src/garden/Store.cpp: in no layer; add its folder to tools/check_layers.py"]),
    ]
    for files, code, lines in cases:
        got_code, out = run(files)
        if got_code != code:
            faults.append(f"{sorted(files)}: exit {got_code}, wanted {code}\n{out}")
        for line in lines:
            if line not in out.splitlines():
                faults.append(f"{sorted(files)}: report lacks {line!r}\n{out}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
