/*
 * Converts between libogg's packet and page structures, which only point at their bytes, and
 * vectors that own them.
 */
#include "tools/OggPaging.h"

namespace tools
{
ogg_packet PacketView(OggPacketData& packet)
{
    ogg_packet view{};
    // Borrowed, not copied: the packet has to stay alive and its bytes unchanged while the view is
    // in use.
    view.packet = packet.bytes.data();
    view.bytes = static_cast<long>(packet.bytes.size());
    view.b_o_s = packet.beginOfStream ? 1 : 0;
    view.e_o_s = packet.endOfStream ? 1 : 0;
    view.granulepos = packet.granulePos;
    view.packetno = packet.packetNo;
    return view;
}

OggPacketData CopyPacket(const ogg_packet& packet)
{
    OggPacketData copy;
    // Copied at once, since the encoder may reuse its memory on the next call.
    copy.bytes.assign(packet.packet, packet.packet + packet.bytes);
    copy.granulePos = packet.granulepos;
    copy.packetNo = packet.packetno;
    copy.beginOfStream = packet.b_o_s != 0;
    copy.endOfStream = packet.e_o_s != 0;
    return copy;
}

void AppendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}
} // namespace tools
