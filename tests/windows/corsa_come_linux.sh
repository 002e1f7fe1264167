#!/usr/bin/env bash
# The carried run of the Windows build under Wine, in a folder whose name
# holds letters outside any one ANSI code page, against the Linux build's
# run: the same six files, byte for byte, and nothing else left. Then the
# author tool of the Windows build exports, checks and compiles a scenario
# there, named by drive letter and backslashes, also under a scenario name
# beyond ASCII, and its files are the Linux tool's. Skipped (77) where Wine
# or the Windows build is missing.
#   bash tests/windows/corsa_come_linux.sh BUILD_WINDOWS LINUX_COMPATTATORE WINE_PREFIX
set -uo pipefail
windows=$1 linux=$2 prefisso=$(realpath -m "$3")
qui=$(cd "$(dirname "$0")" && pwd)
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

# The simulator holding the table file open: the run waits, then names the
# file and ends with status 1; every file is still whole, no temporary file
# is left.
sim="$cartella/Alvena_Brisco2_57291.sim"
bash "$qui/con_wine.sh" "$prefisso" "$windows/bin/tieni_file.exe" "$sim" 15 >"$lavoro/tiene" &
tiene=$!
for _ in $(seq 100); do grep -q held "$lavoro/tiene" && break; sleep 0.1; done
(cd "$lavoro" && env -u DISPLAY bash "$qui/con_wine.sh" "$prefisso" "$cartella/compattatore.exe" 2>"$lavoro/errori")
stato=$?
kill $tiene 2>/dev/null
wait $tiene 2>/dev/null
echo "with the table file held: status $stato, $(cat "$lavoro/errori" | tr -d '\r')"
[ $stato -eq 1 ] || { echo "expected status 1"; guasti=1; }
grep -q "Alvena_Brisco2_57291.sim: another program holds the file open" "$lavoro/errori" ||
  { echo "the message does not name the held file"; guasti=1; }
[ "$(cd "$cartella" && ls Alvena_* | sort)" = "$attesi" ] || { echo "files left behind or missing"; guasti=1; }
for f in $attesi; do
  cmp -s "$lavoro/linux/$f" "$cartella/$f" || { echo "TORN: $f"; guasti=1; }
done

# The author tool, the folder given as Windows names it; then the texts
# renamed after a scenario name beyond ASCII, checked and compiled with it.
autore="$cartella/autore"
windows_autore="Z:$(echo "$autore" | tr / '\\')"
scenario_windows() {
  env -u DISPLAY bash "$qui/con_wine.sh" "$prefisso" "$windows/bin/scenario.exe" "$@" \
    >"$lavoro/uscita" 2>&1
  stato=$?
  if [ $stato -ne 0 ]; then echo "scenario.exe $*: status $stato"; cat "$lavoro/uscita"; guasti=1; fi
}
scenario_windows export "$windows_autore"
scenario_windows check "$windows_autore"
scenario_windows compile "$windows_autore"
mkdir -p "$lavoro/autore_linux"
"$linux_scenario" export "$lavoro/autore_linux" >/dev/null && "$linux_scenario" compile "$lavoro/autore_linux" >/dev/null
for f in $(cd "$lavoro/autore_linux" && ls); do
  if cmp -s "$lavoro/autore_linux/$f" "$autore/$f"; then echo "same bytes (scenario compile): $f"; else echo "DIFFERENT (scenario compile): $f"; guasti=1; fi
done

nome=Città
for d in "$autore" "$lavoro/autore_linux"; do
  mv "$d/Alvena_Brisco2_linea.txt" "$d/${nome}_linea.txt"
  mv "$d/Alvena_Brisco2_57291-.txt" "$d/${nome}_57291-.txt"
done
scenario_windows check "$windows_autore" --name "$nome"
scenario_windows compile "$windows_autore" --name "$nome"
"$linux_scenario" compile "$lavoro/autore_linux" --name "$nome" >/dev/null
for f in "${nome}_linea.dat" "${nome}_57291.sim" "${nome}_57291.dat"; do
  if cmp -s "$lavoro/autore_linux/$f" "$autore/$f"; then echo "same bytes (--name $nome): $f"; else echo "DIFFERENT (--name $nome): $f"; guasti=1; fi
done
exit $guasti
