#!/usr/bin/env bash
# Runs a Python script of this folder on a private D-Bus session, where the desktop's
# accessibility bus (AT-SPI, Debian's at-spi2-core) starts when the script first asks for it,
# with the Python that has Debian's pyatspi. Needs an X display.
#   with_accessibility_bus.sh SCRIPT ARGS...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script=$1
shift
python=
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import pyatspi' 2>/dev/null; then
        python=$candidate
        break
    fi
done
if [ -z "$python" ]; then
    echo "no Python with pyatspi (Debian package python3-pyatspi)"
    exit 1
fi
# Its output as it comes (a test stopped for taking too long still tells how far it got), and
# no compiled files left in the sources. The bus daemons tell on the terminal what they start;
# only the script's own output counts.
export PYTHONPATH="$here" PYTHONUNBUFFERED=1 PYTHONDONTWRITEBYTECODE=1
exec dbus-run-session -- "$python" "$here/$script" "$@" \
    2> >(grep -v -e 'dbus-daemon\[' -e 'SpiRegistry daemon' >&2)
