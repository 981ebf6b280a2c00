#!/usr/bin/env bash
# The menu pages' sample data: the libraries of DATA\MENUS with every graphic the pages ask for,
# the sixteen tutorial desks DATA\TUTORIAL\tutorial_N.GRL, the tutorial hand MANOTUTO.ABI with its
# 256x256 "HOJA.BMP" sheet, and the sixteen tutorials' demos OUTPUT\DV01.ROL to DV16.ROL. The
# credits pictures are committed JPEGs (data/CREDITOS, tools/fixtures/make_creditos.sh).
#
# Each page's background covers the whole 640x480 page: the page's title, the resting look of its
# buttons (a framed box with its label: the page's graphic buttons draw nothing until the pointer
# or the keyboard lights them), the panels its lists and bars are drawn on, and the labels of its
# bars. Each button's graphic is its lit look, of the same size at the same place. The layout
# below follows the pages' code (src/GestionAplicacion/Paginas*.cpp): a button's point is the
# top-left corner its page places it at; its size is the data's (the pages take the graphic's).
# Texts are ids of DATA\STR\GLOBAL.STR, drawn with the global fonts' source (data/FONTS/FUENTE.TXT).
# usage: 52-paginas.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$(cd "$2" && pwd) out=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A layout, one line each:
#   page BACKGROUND TITLE [HINT]     the background's graphic, the title's and the hint line's text ids
#   button NAME X Y W H LABEL [SCALE] a graphic button and its label's text id
#   panel X Y W H                    the area of a list or a bar
#   label ID X Y W H                 a text centred in that box
#   knob NAME W H                    a bar's knob graphic
#   medal NAME W H                   a plain framed block
#   face NAME W H LABEL              a framed block with its label, always shown (a squad member, or
#                                    a button some machines do not show)
# becomes a veltatool grl source.
grl_source() {
  awk -v font="$src/FONTS/FUENTE.TXT" -v texts="$src/STR/GLOBAL.STR" '
    BEGIN {
      # 0 black, 1 white, 2 page, 3 title, 4 panel, 5 panel edge, 6 button, 7 button edge,
      # 8 button label, 9 lit button, 10 lit edge, 11 lit label, 12 hint, 13 medal.
      print "palette Menus"
      print "0 0 0"; print "255 255 255"; print "22 30 48"; print "236 196 72"; print "10 14 24"
      print "96 112 150"; print "44 72 124"; print "150 176 224"; print "236 236 236"; print "250 204 64"
      print "255 255 255"; print "24 24 40"; print "170 180 200"; print "200 120 40"; print "0 0 0"; print "0 0 0"
      print "end"
      print "font " font
      print "texts " texts
    }
    $1 == "page" { bg = $2; title = $3; hint = $4 }
    $1 == "button" { nb++; bn[nb] = $2; bx[nb] = $3; by[nb] = $4; bw[nb] = $5; bh[nb] = $6; bl[nb] = $7; bs[nb] = ($8 == "" ? 1 : $8) }
    $1 == "panel" { np++; panel[np] = $2 " " $3 " " $4 " " $5 }
    $1 == "label" { nl++; label[nl] = $2 " 8 " $3 " " $4 " " $5 " " $6 }
    $1 == "knob" { nk++; knob[nk] = $2 " " $3 " " $4 }
    $1 == "medal" { nm++; medal[nm] = $2 " " $3 " " $4 }
    $1 == "face" { nf++; face[nf] = $2 " " $3 " " $4 " " $5 }
    END {
      print "canvas " bg " Menus 0 0 640 480 2"
      print "box 0 0 640 480 . 5"
      if (title != "") print "text " title " 3 0 16 640 48 2"
      if (hint != "") print "text " hint " 12 0 66 640 16"
      for (i = 1; i <= np; i++) print "box " panel[i] " 4 5"
      for (i = 1; i <= nl; i++) print "text " label[i]
      for (i = 1; i <= nb; i++) {
        print "box " bx[i] " " by[i] " " bw[i] " " bh[i] " 6 7"
        print "text " bl[i] " 8 " bx[i] " " by[i] " " bw[i] " " bh[i] " " bs[i]
      }
      print "end"
      for (i = 1; i <= nb; i++) {
        print "canvas " bn[i] " Menus 0 0 " bw[i] " " bh[i] " 9"
        print "box 0 0 " bw[i] " " bh[i] " . 10"
        print "box 1 1 " bw[i] - 2 " " bh[i] - 2 " . 10"
        print "text " bl[i] " 11 0 0 " bw[i] " " bh[i] " " bs[i]
        print "end"
      }
      for (i = 1; i <= nk; i++) {
        split(knob[i], k, " ")
        print "canvas " k[1] " Menus 0 0 " k[2] " " k[3] " 9"; print "box 0 0 " k[2] " " k[3] " . 10"; print "end"
      }
      for (i = 1; i <= nm; i++) {
        split(medal[i], m, " ")
        print "canvas " m[1] " Menus 0 0 " m[2] " " m[3] " 13"; print "box 0 0 " m[2] " " m[3] " . 1"; print "end"
      }
      for (i = 1; i <= nf; i++) {
        split(face[i], c, " ")
        print "canvas " c[1] " Menus 0 0 " c[2] " " c[3] " 6"; print "box 0 0 " c[2] " " c[3] " . 7"
        print "text " c[4] " 8 0 0 " c[2] " " c[3]; print "end"
      }
    }'
}

# library FILE < LAYOUT
library() {
  grl_source > "$tmp/lib.txt"
  "$tool" grl build "$tmp/lib.txt" "$1" > /dev/null
}

mkdir -p "$out/MENUS" "$out/TUTORIAL"

library "$out/MENUS/PLAYERS.GRL" <<'EOF'
page PLAYERS MPLA VOLV
panel 173 106 292 241
button accept 234 444 172 32 BACE
button delete 481 111 140 24 BBOR
button new 481 139 140 24 BNUE
button edit 481 169 140 24 BEDI
EOF

# Shared with the developer's mission page (its difficulty bar's knob). The saved-games button
# keeps its corner and stops 7 columns short of the page's edge: the window stands one column
# right of the desktop's left, so on a 640-wide desktop the page's last column is off the screen.
library "$out/MENUS/MISSIONS.GRL" <<'EOF'
page MISSIONS MMIS VOLV
panel 173 110 292 241
button start 238 441 164 32 STAR
button savedgames 483 113 150 24 BPAR
knob BotonBarra 48 18
EOF

library "$out/MENUS/DIFICULTAD.GRL" <<'EOF'
page DIFICULTAD MDIF VOLV
button easy 177 133 286 56 DIFF 2
button normal 177 207 286 56 DIFN 2
button hard 177 285 286 56 DIFD 2
EOF

library "$out/MENUS/save_game.GRL" <<'EOF'
page savegame MSDA VOLV
panel 61 109 553 237
button save 230 429 180 32 BGRA
EOF

library "$out/MENUS/LOADSAVE.GRL" <<'EOF'
page LOADSAVE MSGA VOLV
panel 43 109 553 237
button start 231 431 178 32 BCAR
button QuickLoad 248 349 144 32 BCRA
EOF

library "$out/MENUS/OPTIONS.GRL" <<'EOF'
page OPTIONS MOPT VOLV
button video 217 128 206 40 BVID
button CONTROLS 170 190 300 40 BCTL
button SOUNDO 211 248 218 40 BSON
button GAMEO 219 308 202 40 BJUE
EOF

# The bars of the sound page: five volumes, then the music and quality switches (on at the left,
# where their knobs stand at 0).
library "$out/MENUS/soundopts.GRL" <<'EOF'
page soundopts MOPS VOLV
panel 354 108 256 30
panel 354 149 256 30
panel 354 189 256 30
panel 354 230 256 30
panel 354 268 256 30
panel 248 349 187 30
panel 241 389 202 30
label SGEN 100 108 240 30
label SMUS 100 149 240 30
label SEFE 100 189 240 30
label SALI 100 230 240 30
label SBRI 100 268 240 30
label SMSI 20 349 220 30
label SCAL 20 389 212 30
label SISI 248 349 66 30
label NONO 369 349 66 30
label SISI 241 389 73 30
label NONO 370 389 73 30
knob botonbarra 18 27
EOF

library "$out/MENUS/NOTA.GRL" <<'EOF'
page NOTA MOPV VOLV
label NOTV 0 200 640 32
EOF

# The game options: the speed test's button, the detail bar, and two switches (on at the left).
library "$out/MENUS/gameoptions.GRL" <<'EOF'
page gameoptions MOPJ VOLV
panel 375 229 137 30
panel 274 351 194 30
panel 274 393 194 30
label GDET 100 229 260 30
label GPSO 20 351 244 30
label GTIP 20 393 244 30
label SISI 274 351 68 30
label NONO 400 351 68 30
label SISI 274 393 68 30
label NONO 400 393 68 30
button check 193 151 180 32 BCPU
knob botonbarra 18 27
EOF

library "$out/MENUS/INGAME.GRL" <<'EOF'
page INGAME MING VOLJ
button exit 130 106 380 34 EXIT
button ql 130 150 380 34 BCRA
button qs 130 190 380 34 BGRR
button restart 130 230 380 34 BREI
button load 130 270 380 34 BCPA
button save 130 310 380 34 BGPA
button options 130 389 380 34 OPTI
EOF

# The score page: each row of medals is named on its left; the time, difficulty and count the
# page writes at x 480 and around x 522 (rows 108, 152 and 211) are named just above them in the
# right column, clear of the medals (five a row reach x 431).
library "$out/MENUS/SCORE.GRL" <<'EOF'
page SCORE MPUN
label SRTI 8 71 207 24
label SRDA 8 122 207 24
label SRBA 8 175 207 24
label SRBS 8 227 207 24
label SRVI 8 278 207 24
label SRTO 8 359 207 24
label STIE 440 87 184 20
label MDIF 440 131 184 20
label SCAR 440 190 184 20
button SCORECONTINUE 232 443 176 32 CONT
medal MEDALLA 32 16
EOF

# The network pages: the connection, the sessions found (their list's panel ends left of the
# buttons at x 482), the missions of a new session, and the two pages on which a game forms. The co-operative page's squad members show their faces where
# the mission's list places them; the bars' labels stand above them.
library "$out/MENUS/CONECION.GRL" <<'EOF'
page CONECION MCON VOLV
panel 173 110 292 241
button START 234 442 172 32 STAR
EOF

library "$out/MENUS/SESSION.GRL" <<'EOF'
page SESSION MSES VOLV
panel 100 110 378 241
button JOIN 236 444 168 32 BUNI
button CREATE 482 111 140 24 BCRE
button REFRESH 483 140 140 24 BREF
EOF

library "$out/MENUS/missionsred.GRL" <<'EOF'
page missionsred MCSE VOLV
panel 173 110 292 241
button start 230 425 180 32 STAR
button cooperative 482 112 140 24 BCOO
EOF

library "$out/MENUS/partidared.GRL" <<'EOF'
page partidared MFPC VOLV
panel 53 251 400 170
panel 491 307 140 30
panel 491 407 140 30
label MDIF 491 283 140 20
label RRED 491 386 140 20
knob BotonBarra 48 18
face start 180 32 STAR
face Cara_Espia 76 64 AESP
face Cara_Tamsira 76 64 ATAM
face Cara_Comando 76 64 ACOM
face Cara_Francotirador 76 64 AFRA
face Cara_Conductor 76 64 ACON
face Cara_Artificiero 76 64 AART
face Cara_Lanchero 76 64 ALAN
face Cara_Ratero 76 64 ARAT
EOF

library "$out/MENUS/MULTIPLAYER.GRL" <<'EOF'
page PARTIDA~VERSUS MFPV VOLV
panel 173 110 292 241
EOF

library "$out/MENUS/TUTORIALLISTA.GRL" <<'EOF'
page TUTORIAL TUTO VOLV
panel 173 110 292 241
button start 234 442 172 32 STAR
EOF

for i in $(seq 1 16); do
  printf 'page ESCRITORIO TU%02d VOLV\nlabel TUEM 0 92 640 24\n' "$i" | library "$out/TUTORIAL/tutorial_$i.GRL"
done

"$tool" abi "$src/TUTORIAL/MANOTUTO.TXT" "$out/TUTORIAL/MANOTUTO.ABI" > /dev/null
rm -f "$out/TUTORIAL/MANOTUTO.TXT"

# The sixteen tutorials' demos, OUTPUT\DV01.ROL to DV16.ROL, from data/TUTORIAL/DEMOS.TXT: each
# "demo N" block after the header (the sample mission, 640 x 480, no cheats, normal difficulty,
# the player's input reaching the bar); '#' starts a comment.
output="$out/../OUTPUT"
mkdir -p "$output"
rm -f "$output"/DV[0-9][0-9].ROL
awk -v dir="$output" '
  { sub(/[ \t]*#.*/, "") }
  $1 == "demo" {
    if (f) close(f)
    f = sprintf("%s/DV%02d.ROL", dir, $2)
    printf "MUESTRA\r\nMUESTRA\r\n640 480\r\n0 0 0 0 0\r\n1 1\r\n" > f
    n++
    next
  }
  NF && f { print $0 "\r" > f }
  END { if (n != 16) { print "52-paginas.sh: " n " tutorial demos instead of 16" > "/dev/stderr"; exit 1 } }
' "$src/TUTORIAL/DEMOS.TXT"
rm -f "$out/TUTORIAL/DEMOS.TXT"
