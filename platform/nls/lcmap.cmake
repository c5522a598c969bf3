# Simplified-to-Traditional mapping (filled in next).
