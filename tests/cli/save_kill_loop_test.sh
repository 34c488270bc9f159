#!/usr/bin/env bash
# Power-loss drill: a headless run keeps changing a value and pausing (each pause writes the
# save), and is killed with SIGKILL at a random moment, many times over. Every restart must
# find a loadable save holding a value no older than the one the previous restart saw.
set -u
cli="$1"
rounds="${2:-40}"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
key="drill.counter"
last=0
seen=0  # a round may be killed before its first write; until one lands there is nothing to find
# The player agreed to the consent on the first start; the drill is about the saves after it.
printf 'tap GdprWindow/Panel/AgreeButton\nquit\n' | "$cli" --data-dir "$data" >/dev/null 2>&1
for ((round = 1; round <= rounds; ++round)); do
  # Read the value back; the first round has none yet.
  reply=$(printf 'debug get %s\nquit\n' "$key" | "$cli" --debug --data-dir "$data" 2>"$data/err")
  if ((round > 1)); then
    value=$(sed -n 's/.*"value":\([0-9-]*\).*/\1/p' <<<"$reply" | head -n 1)
    if [[ -z "$value" ]] && ((seen == 0)) && ! grep -q "Reading error" "$data/err"; then value=0; fi
    if [[ -n "$value" ]] && ((value > 0)); then seen=1; fi
    if [[ -z "$value" ]] || { grep -q "Reading error" "$data/err" && ! grep -q "The backup was used" "$data/err"; }; then
      echo "FAIL round $round: no loadable save"; echo "$reply"; cat "$data/err"; exit 1
    fi
    if ((value < last)); then echo "FAIL round $round: value went back from $last to $value"; exit 1; fi
    last=$value
  fi
  # Keep writing until killed somewhere in the middle.
  (for ((k = last + 1; k < last + 100000; ++k)); do printf 'debug set %s %d\npause\nresume\n' "$key" "$k"; done) |
    "$cli" --debug --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  sleep "0.0$((RANDOM % 9 + 1))$((RANDOM % 10))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
done
echo "ok: $rounds kills, last value $last"
