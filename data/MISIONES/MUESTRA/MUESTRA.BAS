# The sample mission's base file: the notebook (its picture LibretaMuestra, drawn into
# LibretaMuestra.GRL beside the mission by the interface's data step; P0 and P1 each a
# two-integer LIBRETA list).
[
  .LIBRETA
  [
    .BMP LibretaMuestra
    .P0 [ .LIBRETA ( 0 0 ) ]
    .P1 [ .LIBRETA ( 640 480 ) .MUNDO_X 640 ]
  ]
]
