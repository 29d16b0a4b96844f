// Phone packets are small and each answers something a phone waits for, so
// they leave at once instead of waiting behind the peer's delayed
// acknowledgement of the packet before (the phones frame their own reads and
// take any segmentation). A descriptor that is no TCP socket (RFCOMM) keeps
// its options.
#pragma once

void SendSmallPacketsAtOnce(int descriptor);
