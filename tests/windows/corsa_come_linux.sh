#!/usr/bin/env bash
# The carried run of the Windows build under Wine, in a folder whose name
# holds letters outside any one ANSI code page, against the Linux build's
# run: the same six files, byte for byte, and nothing else left. Then the
# author tool of the Windows build exports, checks and compiles a scenario
# there, named by drive letter and backslashes, and its files are the Linux
# tool's. Skipped (77) where Wine or the Windows build is missing.
#   bash tests/windows/corsa_come_linux.sh BUILD_WINDOWS LINUX_COMPATTATORE WINE_PREFIX
set -uo pipefail
windows=$1 linux=$2 prefisso=$3
qui=$(dirname "$0")
for f in compattatore.exe scenario.exe; do
  [ -f "$windows/bin/$f" ] || { echo "$windows/bin/$f is missing (bash scripts/prepara.sh prove builds it): skipped"; exit 77; }
done
command -v wine >/dev/null || { echo "wine is not installed: skipped"; exit 77; }
linux_scenario=$(dirname "$linux")/scenario

lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
cartella="$lavoro/Città_Ελλάδα"
mkdir -p "$lavoro/linux" "$cartella"
cp "$linux" "$lavoro/linux/"
cp "$windows/bin/compattatore.exe" "$cartella/"

(cd "$lavoro/linux" && env -u DISPLAY ./compattatore 2>/dev/null) || { echo "the Linux run failed"; exit 1; }
(cd "$lavoro" && env -u DISPLAY bash "$qui/con_wine.sh" "$prefisso" "$cartella/compattatore.exe" 2>"$lavoro/errori")
stato=$?
[ $stato -eq 0 ] || { echo "compattatore.exe ended with status $stato"; cat "$lavoro/errori"; exit 1; }

guasti=0
attesi=$(cd "$lavoro/linux" && ls Alvena_* | sort)
trovati=$(cd "$cartella" && ls Alvena_* | sort)
if [ "$attesi" != "$trovati" ]; then
  echo "the files differ: Linux wrote"; echo "$attesi"; echo "Windows wrote"; echo "$trovati"
  guasti=1
fi
[ "$(echo "$trovati" | wc -l)" -eq 6 ] || { echo "not six files"; guasti=1; }
for f in $attesi; do
  if cmp -s "$lavoro/linux/$f" "$cartella/$f"; then echo "same bytes: $f"; else echo "DIFFERENT: $f"; guasti=1; fi
done

# The author tool, the folder given as Windows names it.
autore="$cartella/autore"
windows_autore="Z:$(echo "$autore" | tr / '\\')"
for comando in "export" "check" "compile"; do
  env -u DISPLAY bash "$qui/con_wine.sh" "$prefisso" "$windows/bin/scenario.exe" $comando \
    "$windows_autore" >"$lavoro/uscita" 2>&1
  stato=$?
  if [ $stato -ne 0 ]; then echo "scenario.exe $comando: status $stato"; cat "$lavoro/uscita"; guasti=1; fi
done
mkdir -p "$lavoro/autore_linux"
"$linux_scenario" export "$lavoro/autore_linux" >/dev/null && "$linux_scenario" compile "$lavoro/autore_linux" >/dev/null
for f in $(cd "$lavoro/autore_linux" && ls); do
  if cmp -s "$lavoro/autore_linux/$f" "$autore/$f"; then echo "same bytes (scenario compile): $f"; else echo "DIFFERENT (scenario compile): $f"; guasti=1; fi
done
exit $guasti
