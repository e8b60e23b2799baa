#!/usr/bin/env bash
# A short session on a real X server, driven from the keyboard as a user
# would: open 关于... from the Help menu and close it, then 退出 from the
# File menu. The program must end with status 0; under the sanitizers that
# also means LeakSanitizer found nothing to report.
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/session.sh"
in_session 1280x1024 "$0" "$program"

log=$XDG_RUNTIME_DIR/program.log
"$program" 2>"$log" &
pid=$!
wait_for '中华人民共和国'
main=$(window '中华人民共和国')
keys "$main" alt+h Return
wait_for '^关于$'
keys "$(window '^关于$')" Return
gone '^关于$'
keys "$main" alt+f q
program_ends "$pid" 退出 "$log"
echo "session ok"
