#!/usr/bin/env bash
# Tries the corvana packages on a fresh Debian 12 system (a debootstrap chroot):
# what each would install alone, then installs them, plays the lobby from the
# installed game, lets the time service answer as its unit starts it, rates the
# unit's hardening, runs the simulator, then removes and purges the packages
# and shows every file they left behind.
#
#   sudo scripts/check-package.sh build/ [WORK_DIR]           (every .deb of a folder)
#   sudo scripts/check-package.sh A.deb B.deb ... [WORK_DIR]
#
# Needs root, debootstrap and a reachable Debian mirror. The fresh system is
# kept as WORK_DIR/base.tar (default /tmp/corvana-package-check) and unpacked
# anew for each run. With DISPLAY set to a running X server, the game also
# opens a real window there, started by the Exec line of its menu entry, and a
# screenshot of the window is saved (needs x11-apps' xwd and imagemagick).
set -euo pipefail

debs=()
work=/tmp/corvana-package-check
for argument in "$@"; do
  if [[ -d "$argument" && -n "$(compgen -G "$argument/*.deb")" ]]; then
    for deb in "$argument"/*.deb; do debs+=("$(realpath "$deb")"); done
  elif [[ "$argument" == *.deb ]]; then
    debs+=("$(realpath "$argument")")
  else
    work="$argument"
  fi
done
if [[ ${#debs[@]} -eq 0 ]]; then
  echo "usage: check-package.sh BUILD_DIR|PACKAGE.deb... [WORK_DIR]" >&2
  exit 2
fi
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"
port="${CORVANA_CHECK_PORT:-8765}"
root="$work/root"
mkdir -p "$work"

step() { printf '\n== %s\n' "$*"; }
seconds() { date +%s.%N; }
took() { awk -v a="$1" -v b="$(seconds)" 'BEGIN { printf "%.1f s\n", b - a }'; }
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

unmount_all() {
  for m in tmp/.X11-unix dev/pts dev proc; do
    mountpoint -q "$root/$m" && umount -l "$root/$m"
  done
  return 0
}
trap unmount_all EXIT

if [[ ! -f "$work/base.tar" ]]; then
  step "making a fresh Debian 12 system"
  rm -rf "$root"
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log"
  tar -C "$root" -cf "$work/base.tar" .
fi
unmount_all
rm -rf "$root"
mkdir -p "$root"
tar -C "$root" -xf "$work/base.tar"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
packages=()
names=()
for deb in "${debs[@]}"; do
  cp "$deb" "$root/tmp/"
  packages+=("/tmp/$(basename "$deb")")
  names+=("$(dpkg-deb -f "$deb" Package)")
done

# Everything on the system but what changes by itself (logs, caches, apt's lists).
snapshot() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./var/log \
    -o -path ./var/cache -o -path ./var/lib/apt/lists -o -path ./root/.cache -o -path ./home \) \
    -prune -o -print) |
    LC_ALL=C sort >"$1"
}

step "the packages"
for deb in "${debs[@]}"; do
  dpkg-deb -f "$deb" Package Version Section Installed-Size Depends | sed 's/^/  /'
  ls -l "$deb" | sed 's/^/  /'
done

# A player, and systemd as on any desktop or server the packages are meant for.
in_root useradd --create-home player
in_root apt-get update -qq

step "what each package installs alone on the fresh system"
for package in "${packages[@]}"; do
  count="$(in_root apt-get install -s -qq "$package" | grep -c '^Inst ' || true)"
  echo "  $(basename "$package"): $count packages (itself included)"
done

step "their dependencies from the mirror"
start="$(seconds)"
depends="$(for deb in "${debs[@]}"; do dpkg-deb -f "$deb" Depends; echo ","; done |
  sed 's/([^)]*)//g; s/,/ /g')"
# shellcheck disable=SC2086
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  systemd $depends >"$work/deps.log"
took "$start"
snapshot "$work/before.txt"

step "apt install ${packages[*]##*/}"
start="$(seconds)"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${packages[@]}" >"$work/install.log"
took "$start"
for name in "${names[@]}"; do
  echo "  $name: $(in_root dpkg-query -W -f='${Status} ${Version}' "$name")"
done

step "the lobby from the installed game, as a player (no --assets)"
cat >"$root/home/player/lobby.txt" <<'SCRIPT'
wait 3000
shot lobby.png
dump lobby.json
SCRIPT
chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin:/usr/games HOME=/home/player LANG=C.UTF-8 \
  su player -c "cd ~ && corvana --headless --lang en --time-service none: --script lobby.txt" \
  2>"$work/headless.log" || { cat "$work/headless.log"; exit 1; }
grep -o 'artwork and sounds from [^ ]*' "$work/headless.log" || true
cp "$root/home/player/lobby.png" "$work/lobby-headless.png"
grep -c '"name"' "$root/home/player/lobby.json" | sed 's/^/elements in the lobby dump: /'
# The player's folder and files, with their modes (0700, 0600).
(cd "$root/home/player/.local/share" && stat -c '  %A %a %n' corvana corvana/*)

step "the installed game without its assets"
mv "$root/usr/share/games/corvana/assets" "$root/usr/share/games/corvana/assets.away"
status=0
chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin:/usr/games HOME=/home/player LANG=C.UTF-8 \
  su player -c "cd ~ && corvana --headless --lang en --time-service none: --script lobby.txt" \
  >"$work/no-assets.log" 2>&1 || status=$?
mv "$root/usr/share/games/corvana/assets.away" "$root/usr/share/games/corvana/assets"
echo "exit status $status:"
sed 's/^/  /' "$work/no-assets.log"

step "the time service's unit, rated by systemd-analyze security"
unit=/usr/lib/systemd/system/corvana-timeservice.service
in_root systemd-analyze security --offline=yes "$unit" >"$work/security.txt" 2>&1 || true
grep -E '^✗|Overall exposure' "$work/security.txt" | sed 's/  */ /g; s/^/  /'
in_root systemd-analyze verify --man=no "$unit" 2>&1 | sed 's/^/  verify: /'

step "the time service, started as its unit would"
exec_start="$(sed -n 's/^ExecStart=//p' "$root$unit")"
echo "unit: $exec_start"
# A plain command, not the function, so that $! is the service itself.
# shellcheck disable=SC2086
chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin ${exec_start/--port 8765/--port $port} \
  >"$work/timeservice.log" 2>&1 &
service=$!
sleep 1
# An HTTP request from bash alone: no client is installed on the fresh system.
in_root bash -c "exec 3<>/dev/tcp/127.0.0.1/$port && printf 'GET /time.php HTTP/1.1\\r\\nHost: x\\r\\nConnection: close\\r\\n\\r\\n' >&3 && cat <&3" |
  tr -d '\r' | sed 's/^/  /'
echo
cat >"$root/home/player/clock.txt" <<'SCRIPT'
wait 5000
dump clock.json
SCRIPT
chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin:/usr/games HOME=/home/player LANG=C.UTF-8 \
  su player -c "cd ~ && corvana --headless --lang en --time-service http://127.0.0.1:$port/ \
    --script clock.txt" 2>"$work/clock.log" || true
kill "$service"
wait "$service" 2>/dev/null || true
echo "requests the service logged: $(grep -c . "$work/timeservice.log" || true)"
head -3 "$work/timeservice.log"

if [[ -n "${DISPLAY:-}" ]]; then
  step "a window on $DISPLAY, started by the menu entry's Exec line"
  exec_line="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/org.corvana.Corvana.desktop")"
  echo "Exec=$exec_line"
  mkdir -p "$root/tmp/.X11-unix"
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin:/usr/games HOME=/home/player LANG=C.UTF-8 \
    DISPLAY="$DISPLAY" SDL_AUDIODRIVER=dummy \
    su player -c "cd ~ && exec $exec_line --time-service none:" >"$work/window.log" 2>&1 &
  game=$!
  sleep 6
  if command -v xwd >/dev/null && [[ -x /usr/bin/convert ]]; then
    xwd -root -silent -display "$DISPLAY" | /usr/bin/convert xwd:- "$work/lobby-window.png"
    echo "screenshot: $work/lobby-window.png"
  fi
  xdotool search --name '^Corvana$' getwindowname 2>/dev/null | sed 's/^/window title: /' || true
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  umount -l "$root/tmp/.X11-unix"
fi

step "the simulator, as an analyst runs it"
in_root corvana-sim par 52 --json | head -c 300
echo

step "the unit enabled by the operator, then apt remove"
in_root systemctl enable corvana-timeservice.service 2>&1 | sed 's/^/  /'
start="$(seconds)"
in_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq "${names[@]}" >"$work/remove.log"
took "$start"
snapshot "$work/removed.txt"
echo "files left after remove, beyond the system before install:"
comm -13 "$work/before.txt" "$work/removed.txt" | sed 's/^/  /'
in_root dpkg -l "${names[@]}" 2>/dev/null | grep '^[a-z][a-z] ' || true

step "dpkg --purge"
# dpkg rather than apt: a removed package with nothing left to purge is no
# longer one apt can name.
in_root dpkg --purge "${names[@]}" >"$work/purge.log" 2>&1
snapshot "$work/purged.txt"
echo "files left after purge, beyond the system before install:"
comm -13 "$work/before.txt" "$work/purged.txt" | sed 's/^/  /'
echo "files gone that were there before install:"
comm -23 "$work/before.txt" "$work/purged.txt" | sed 's/^/  /'
for name in "${names[@]}"; do
  in_root dpkg -l "$name" >/dev/null 2>&1 && echo "dpkg still knows $name" || echo "dpkg knows no $name"
done
echo "the player's own data, which removing never touches:"
(cd "$root/home/player" && find .local -type f | sed 's/^/  /')
