#!/usr/bin/env bash
# A headless session through presswork-cli from a fresh save: the first press machine unlocked
# and a print machine upgraded by tapping their world buttons, quality paper bought, sheets
# moving and printed on, pallets filling, then the turn to Crypto resetting the floor.
set -u
cli="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=$(printf '%s\n' \
  'tap GdprWindow/Panel/AgreeButton' \
  'advance 2' \
  'tap Press0Unlock/UpgradeWorldUIButton' \
  'advance 8' \
  'state' \
  'tap Press0Print0Upgrade/UpgradeWorldUIButton' \
  'debug upgrade QualityPaper' \
  'advance 60' \
  'state' \
  'debug balance Money 1e15' \
  'advance 1' \
  'tap CurrencyTurnStep0/UpgradeWorldUIButton' \
  'advance 3' \
  'state' \
  'quit' | "$cli" --debug --data-dir "$data" 2>"$data/stderr")
status=$?
if [[ $status -ne 0 ]]; then
  echo "FAIL the session exits with $status"; echo "$out"; cat "$data/stderr"; exit 1
fi
python3 - "$out" <<'PY'
import json, sys
replies = [json.loads(line) for line in sys.argv[1].splitlines() if line.startswith("{")]
states = [r for r in replies if "factory" in r]
fail = False
def check(name, ok):
    global fail
    print(("ok   " if ok else "FAIL ") + name)
    fail |= not ok
opened, played, turned = states
press0 = opened["factory"]["pressMachines"][0]
check("the tap unlocks the first press machine", press0["unlocked"] and press0["printMachines"][0]["state"] == "open")
check("its presses print: money grows by whole prints", opened["balances"]["Money"]["real"] > 200)
upgraded = played["factory"]["pressMachines"][0]["printMachines"][0]
check("the print machine rose a level", upgraded["level"] == 1)
check("quality paper sets the spawn value", played["factory"]["spawnValue"] > 0)
band = played["factory"]["bands"][0]
check("a full band of sheets", band["sheets"] == 52)
check("pallets fill", band["palletSheets"] > 0)
check("the wallet grew", played["balances"]["Money"]["real"] > opened["balances"]["Money"]["real"])
check("the turn makes Crypto active", turned["activeCurrency"] == "Crypto")
f = turned["factory"]
check("the floor starts over", f["bandCount"] == 1 and f["spawnValue"] == 0 and not f["pressMachines"][0]["unlocked"])
check("the menu upgrades start over", turned["menuUpgrades"]["QualityPaper"]["level"] == 0)
sys.exit(1 if fail else 0)
PY
