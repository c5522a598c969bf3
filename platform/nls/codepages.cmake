# Code page conversions (filled in next).
