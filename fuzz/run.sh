#!/usr/bin/env bash
# Runs each fuzz target for FUZZ_SECONDS (default 60) from its seeds in fuzz/seeds/TARGET, on a
# copy of them in BUILD/corpus/TARGET, so that the repository stays as it is. Inputs that break a
# target land in BUILD/artifacts/TARGET/; the exit code is 1 when any target broke.
#
#   fuzz/run.sh BUILD [TARGET...]      (the targets are built as BUILD/fuzz/fuzz_TARGET)
set -uo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: fuzz/run.sh BUILD [TARGET...]}
shift
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(settings_file option_conversion address_forming history_update title_text popup_gate)
fi
seconds=${FUZZ_SECONDS:-60}

broken=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  rm -rf "$corpus"
  mkdir -p "$corpus" "$artifacts"
  cp fuzz/seeds/"$target"/* "$corpus"/
  options=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1 -use_value_profile=1
    -artifact_prefix="$artifacts/")
  # Titles of any length: well past the longest a caption ever looks at (4 bytes x 300).
  [[ $target == title_text ]] && options+=(-max_len=16384 -len_control=0)
  echo "fuzz: $target for ${seconds}s"
  if ! nice "$build/fuzz/fuzz_$target" "${options[@]}" "$corpus" 2>"$build/$target.log"; then
    broken+=("$target")
    tail -n 40 "$build/$target.log"
  fi
  grep -E "stat::number_of_executed_units|stat::new_units_added|cov:" "$build/$target.log" |
    tail -n 3 | sed "s/^/  /"
done

if ((${#broken[@]})); then
  echo "fuzz: broken: ${broken[*]} (inputs in $build/artifacts)"
  exit 1
fi
echo "fuzz: no target broke"
