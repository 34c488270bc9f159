#!/usr/bin/env bash
# End-to-end checks of presswork-cli's line protocol: replies, errors and exit status.
set -u
cli="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export PRESSWORK_DATA_DIR="$data"
fail=0
# A new player agrees to the consent window with a tap before the game starts; a check of the
# game itself plays on a data folder where that was done (on a folder that agreed before, the tap
# finds no window, which is fine).
agree() {
  printf 'tap GdprWindow/Panel/AgreeButton\nquit\n' | "$cli" "$@" >/dev/null 2>&1
}
check() {  # name, expected exit status, input, regex the output must match
  local name="$1" want="$2" input="$3" regex="$4" out status
  shift 4
  agree "$@"
  out=$(printf "$input" | "$cli" "$@" 2>"$data/stderr")
  status=$?
  if [[ $status -ne $want ]] || ! grep -Eq -- "$regex" <<<"$out$(cat "$data/stderr")"; then
    echo "FAIL $name: status $status (want $want)"; echo "$out"; cat "$data/stderr"; fail=1
  else
    echo "ok   $name"
  fi
}
check "advance then state reports 10 s of game time" 0 'advance 10\nstate\nquit\n' '"time":10\.0'
check "state before any advance" 0 'state\n' '"time":0\.0'
check "the start-up scene is up" 0 'state\n' '"scenes":\["Startup"'
check "debug commands need --debug" 1 'debug get x\n' 'need --debug'
check "debug set and get" 0 'debug set a.b 5\ndebug get a.b\n' '"value":5' --debug
check "state reports the save's last write" 0 'advance 16\nstate\n' '"save":\{"lastError":"","lastWrite":"[0-9]{4}-' --data-dir "$data/save-state"
check "debug get of a missing key" 1 'debug get nothing.here\n' 'no value under' --debug
check "debug set needs a whole number" 1 'debug set a.b 1.5\n' 'not a whole number' --debug
check "debug set takes the kind to store" 0 'debug set a.b 7 int32\ndebug get a.b\n' '"value":7' --debug
check "debug set of a float" 0 'debug set a.f 1.5 float\nquit\n' '"quit":true' --debug
check "debug set refuses an int32 out of range" 1 'debug set a.b 2147483648 int32\n' 'not a 32-bit whole number' --debug
check "debug set refuses an unknown kind" 1 'debug set a.b 1 short\n' "'short' is not a kind" --debug
check "debug set of a bool reads as one" 1 'debug set a.b true bool\ndebug get a.b\n' "holds a bool" --debug
# The meta index is read from the warehouse building's state as an int32: set so, a restart gives
# the warehouse.
agree --data-dir "$data/warehouse"
printf 'debug set Construction_WareHouse_ConstructionState 1 int32\npause\nquit\n' |
  "$cli" --debug --data-dir "$data/warehouse" >/dev/null 2>&1
check "a warehouse key set as an int32 gives the warehouse after a restart" 0 'advance 1\nstate\n' '"metaIndex":0' --data-dir "$data/warehouse"
check "pause writes the save" 0 'pause\nresume\n' '"paused":false'
check "fractional advance adds a short last frame" 0 'advance 0.025\nstate\n' '"frames":2'
check "unknown command is answered and fails the run" 1 'dance\nstate\n' '"error":"unknown command .dance."'
check "malformed number" 1 'advance 1e\n' 'is not a number'
check "negative seconds" 1 'advance -3\n' "can't be negative"
check "not a finite number" 1 'advance nan\n' 'is not a number'
check "too long an advance" 1 'advance 1e9\n' 'at most'
check "stderr carries the error line" 1 'nope\n' 'presswork-cli: unknown command'
check "bad step argument" 2 '' '--step needs' --step 0
check "unknown argument" 2 '' "unknown argument '--frobnicate'" --frobnicate
check "commands after quit are not run" 0 'quit\nbogus\n' '"quit":true'
touch "$data/file"
check "data folder that cannot be created" 2 '' 'presswork-cli: .*' --data-dir "$data/file/sub"
check "data folder from the environment" 0 'state\n' "\"dataFolder\":\"$data\""
check "the level is loaded and the game waits for the first touch" 0 'advance 2\nstate\n' '"gameState":"GameReadyState"'
check "state carries the start-up log lines" 0 'state\n' '"logs":\[\{"message":"#Core# Vantor Zephel SDK Initialization Started!".*"#Remote# Value with key economy_type not found' --data-dir "$data/fresh"
check "frames runs whole frames" 0 'frames 3\nstate\n' '"frame":5,'
check "clock moves the wall clock" 0 'clock 3600\nclock -600\n' '"clockOffset":3000\.0'
check "bad frame count" 1 'frames -1\n' 'is not a frame count'
check "tap of a missing object" 1 'tap NoSuchThing\n' "no active object named 'NoSuchThing'"
check "tap at a screen point" 0 'tap-at 540 960\n' '"at":\[540\.0,960\.0\]'
check "pan by a delta" 0 'pan 0 -300\n' '"by":\[0\.0,-300\.0\]'
check "press and release apart" 0 'press 10 10\nadvance 1\nrelease 10 10\n' '"at":\[10\.0,10\.0\]'
check "pointer needs numbers" 1 'press a b\n' 'not a pair of pixel numbers'
check "state lists interface texts" 0 'state\n' '"texts":\{'
check "authored data that cannot be read stops the start" 2 '' 'presswork-cli: bad data: .*AppSettings.json' --data-root "$data/none"
check "the first tap on the input surface starts the game" 0 'advance 2\ntap InputCanvas\nadvance 1\nstate\n' '"gameState":"GamePlayingState".*"gamesStarted":1' --data-dir "$data/first-tap"
check "the play window is up while playing" 0 'advance 2\ntap InputCanvas\nadvance 1\nstate\n' '"windows":\[[^]]*"GamePlayWindow"' --data-dir "$data/play-window"
check "the wallet is in the state" 0 'state\n' '"activeCurrency":"Money"'
check "debug balance grants a currency" 0 'debug balance Money 1500\nstate\n' '"Money":\{"key":"GOLD","real":1500\.0' --debug
check "debug balance of an unknown currency" 1 'debug balance Nope 1\n' "'Nope' is not a currency" --debug
check "menu upgrade levels are in the state" 0 'state\n' '"menuUpgrades":\{.*"QualityPaper":\{"level":0'
check "drag from one point to another" 0 'drag 100 200 300 400 5\n' '"frames":5,"from":\[100\.0,200\.0\].*"to":\[300\.0,400\.0\]'
check "drag needs a sane frame count" 1 'drag 1 2 3 4 0\n' 'frames must be a whole number'
check "the headless screen takes --size" 0 'state\n' '"screen":\[540,960\]' --size 540x960
check "a bad --size" 2 '' '--size needs' --size 10x10
check "the state tells whether drags move the camera" 0 'advance 2\nstate\n' '"camera":\{[^}]*"inputLocked":(true|false)'
check "buttons are listed by their full path with their rectangle" 0 'advance 2\nstate\n' '"World/Factory/PressMachines/Press0Unlock/UpgradeWorldUIButton":\{"interactable":true,"onScreen":true,"rect":\['
check "the state tells the guided step and where its hand points" 0 'advance 2\ntap InputCanvas\nadvance 2\nstate\n' '"tutorial":\{"active":"MoneyLine","completed":\[\],"step":"PressMachine","target":"World/Factory/PressMachines/Press0Unlock","targetAt":\[[0-9.]+,[0-9.]+\],"targetOnScreen":true\}' --data-dir "$data/tutorial"
check "clock refuses a move beyond a century" 1 'clock 3155760001\n' 'at most 100 years'
check "clock refuses an overflowing move" 1 'clock 3e9\nclock 1e308\nstate\n' 'at most 100 years'
check "debug get of a key that holds no whole number" 1 'debug get Vantor.Game.IsNewUser\n' "'Vantor.Game.IsNewUser' holds a bool, not a whole number" --debug
# A fresh start waits at the consent window until a tap agrees; later starts never show it.
first=$(printf 'advance 5\nstate\ntap GdprWindow/Panel/AgreeButton\nadvance 2\nstate\nquit\n' | "$cli" --data-dir "$data/consent" 2>/dev/null)
second=$(printf 'state\nquit\n' | "$cli" --data-dir "$data/consent" 2>/dev/null)
third=$(printf 'state\nquit\n' | "$cli" --data-dir "$data/consent" 2>/dev/null)
if python3 - "$first" "$second" "$third" <<'PY'
import json, sys
first = [json.loads(l) for l in sys.argv[1].splitlines()]
later = [json.loads(sys.argv[i].splitlines()[0]) for i in (2, 3)]
waiting, up = first[1], first[4]
ok = (waiting["scenes"] == ["Bootstrap"] and waiting["sdk"]["window"] == "GdprWindow" and not waiting["sdk"]["consent"]
      and not waiting["sdk"]["initialized"] and waiting["sdk"]["sessionCount"] == 1
      and up["sdk"]["initialized"] and up["sdk"]["consent"] and up["sdk"]["window"] is None
      and up["sdk"]["packages"] == ["AttributionPackage", "ForcedUpdatePackage"] and up["gameState"] == "GameReadyState"
      and all(s["sdk"]["window"] is None and s["sdk"]["initialized"] and "Startup" in s["scenes"] for s in later)
      and [s["sdk"]["sessionCount"] for s in later] == [2, 3])
sys.exit(0 if ok else 1)
PY
then
  echo "ok   a fresh start waits at the consent window until a tap agrees, and counts each start"
else
  echo "FAIL a fresh start waits at the consent window until a tap agrees, and counts each start"
  echo "$first" | cut -c1-600; echo "$second" | cut -c1-300; fail=1
fi
# A remote minimum version above the build's keeps the game at the update window, whose button
# checks again and keeps it there.
echo '{"min_playable_version": "999.0"}' >"$data/newer.json"
agree --data-dir "$data/update"
gate=$(printf 'advance 5\ntap ForcedUpdateWindow/Panel/UpdateButton\nadvance 5\nstate\nquit\n' |
       "$cli" --data-dir "$data/update" --remote-config "$data/newer.json" 2>/dev/null)
if python3 - "$gate" <<'PY'
import json, sys
replies = [json.loads(l) for l in sys.argv[1].splitlines()]
s = replies[3]
ok = (replies[1]["ok"] and s["scenes"] == ["Bootstrap"] and s["sdk"]["window"] == "ForcedUpdateWindow"
      and not s["sdk"]["initialized"] and s["sdk"]["packages"] == ["AttributionPackage"]
      and s["sdk"]["minPlayableVersion"] == "999.0"
      and any("Update required" == t for t in s["texts"].values())
      and any("Min. Ver. : 999.0" in t for t in s["texts"].values()))
sys.exit(0 if ok else 1)
PY
then
  echo "ok   a remote minimum above the build's version keeps the game at the update window"
else
  echo "FAIL a remote minimum above the build's version keeps the game at the update window"; echo "$gate" | cut -c1-800; fail=1
fi
# Bytes that are not UTF-8 answer an error, and every reply stays JSON the session goes on after.
session=$(printf 'st\xffate\ndance \xc3\ndebug set k\xfe 5\nstate\nquit\n' | "$cli" --debug 2>/dev/null)
status=$?
if [[ $status -eq 1 ]] && [[ $(grep -c '^{"error":"the command is not valid UTF-8","ok":false}$' <<<"$session") -eq 3 ]] &&
   grep -q '"quit":true' <<<"$session" &&
   python3 -c 'import json,sys; [json.loads(l) for l in sys.stdin.buffer.read().decode("utf-8").splitlines()]' <<<"$session"; then
  echo "ok   a command that is not UTF-8 answers an error and the session goes on"
else
  echo "FAIL a command that is not UTF-8 answers an error and the session goes on: status $status"; echo "$session" | cut -c1-300; fail=1
fi
# A finger cannot reach what is off screen, and trying does not move the camera.
agree --size 540x960 --data-dir "$data/off-screen"
session=$(printf 'advance 2\ntap InputCanvas\nadvance 2\nstate\ntap Press14Unlock/UpgradeWorldUIButton\nadvance 1\nstate\n' |
          "$cli" --size 540x960 --data-dir "$data/off-screen" 2>/dev/null)
cameras=$(grep -o '"camera":{[^}]*}' <<<"$session" | sort -u | wc -l)
if grep -q '"error":"Press14Unlock/UpgradeWorldUIButton is not on screen"' <<<"$session" && [[ $cameras -eq 1 ]]; then
  echo "ok   a tap off screen fails and leaves the camera"
else
  echo "FAIL a tap off screen fails and leaves the camera"; echo "$session" | cut -c1-400; fail=1
fi
# A save exported from one folder imports into another; a file that is no save changes nothing.
agree --data-dir "$data/from"
agree --data-dir "$data/to"
printf 'advance 16\n' | "$cli" --data-dir "$data/from" >/dev/null 2>&1
printf 'advance 16\n' | "$cli" --data-dir "$data/to" >/dev/null 2>&1
before=$(cat "$data/to/Save.dat")
echo "not a save" >"$data/bad.dat"
"$cli" --import-save "$data/bad.dat" --data-dir "$data/to" </dev/null >/dev/null 2>"$data/stderr"
if [[ $? -eq 2 ]] && grep -q "is not a save" "$data/stderr" && [[ "$(cat "$data/to/Save.dat")" == "$before" ]]; then
  echo "ok   a bad import is refused and touches nothing"
else
  echo "FAIL a bad import is refused and touches nothing"; cat "$data/stderr"; fail=1
fi
if "$cli" --export-save "$data/exported.dat" --data-dir "$data/from" </dev/null >/dev/null 2>&1 &&
   grep -q presswork-save "$data/exported.dat" &&
   "$cli" --import-save "$data/exported.dat" --data-dir "$data/to" </dev/null >/dev/null 2>&1 &&
   cmp -s "$data/exported.dat" "$data/to/Save.dat" && [[ "$(cat "$data/to/Save.dat.bak1")" == "$before" ]]; then
  echo "ok   an exported save imports and the replaced save becomes the newest backup"
else
  echo "FAIL an exported save imports and the replaced save becomes the newest backup"; fail=1
fi
exit $fail
