#pragma once

#include "tools/VorbisPacketEncoder.h"

#include <ogg/ogg.h>

#include <vector>

// Helpers of the writers between libogg's structures and owned bytes. Internal to tools/.
namespace tools
{
// A view of the packet for ogg_stream_packetin (which copies the bytes).
ogg_packet PacketView(OggPacketData& packet);
// A copy of a packet handed out by an encoder.
OggPacketData CopyPacket(const ogg_packet& packet);
// The page's header and body appended to out.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page);
} // namespace tools
