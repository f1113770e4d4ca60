#!/usr/bin/env bash
# Submits a corvana-sim study to Slurm: an array job whose task K plays shard K/N
# of the run, then a merge job that starts once every task has ended well and
# merges their reports into one.
#
#   tools/corvana-sim-mpi/slurm-study.sh GAME SHARDS SPINS_PER_SHARD OUTDIR [run options...]
#   tools/corvana-sim-mpi/slurm-study.sh 58 64 100M study58 --seed 7 --threads 0
#
# The shard reports land in OUTDIR/shard-K.json and the merge in OUTDIR/merged.json
# and OUTDIR/merged.txt. corvana-sim must be on the PATH of the compute nodes (or set
# CORVANA_SIM to its path).
set -euo pipefail
if [ $# -lt 4 ]; then
  sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
game=$1 shards=$2 spins=$3 out=$4
shift 4
sim=${CORVANA_SIM:-corvana-sim}
mkdir -p "$out"
printf -v options '%q ' "$@"

array=$(sbatch --parsable --job-name="corvana-$game" --array="1-$shards" \
  --cpus-per-task="${CORVANA_CPUS:-1}" --output="$out/shard-%a.log" \
  --wrap="$sim run $game --spins $spins $options --shard \$SLURM_ARRAY_TASK_ID/$shards --json \
          > $out/shard-\$SLURM_ARRAY_TASK_ID.json")

sbatch --parsable --job-name="corvana-$game-merge" --dependency="afterok:$array" \
  --output="$out/merge.log" \
  --wrap="$sim merge $out/shard-*.json --json > $out/merged.json && \
          $sim merge $out/merged.json > $out/merged.txt"
echo "array job $array; the merge follows it into $out/merged.json" >&2
