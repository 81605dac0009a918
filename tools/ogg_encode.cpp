/*
 * Turns interleaved float samples into a complete Ogg Vorbis file in memory using libvorbis and
 * libogg. The three header packets are flushed onto pages of their own first. The samples then go
 * in 4096 frames at a time; each block is analysed and passed through the bitrate manager, and
 * every finished page is appended to the output. Writing zero frames marks the end of input, and
 * the loop then runs until an end-of-stream page appears or the stream is flushed.
 */
#include "tools/ogg_encode.h"

#include <vorbis/vorbisenc.h>

#include <cstring>
#include <stdexcept>

namespace {

// An Ogg page is its header bytes followed by its body bytes; both are copied at once because they
// point into the stream's own buffers.
void AppendPage(const ogg_page& page, std::vector<uint8_t>* out) {
    out->insert(out->end(), page.header, page.header + page.header_len);
    out->insert(out->end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& samples, int channels, int rate, float quality,
                                     int serial) {
    if (channels != 1 && channels != 2) throw std::runtime_error("the Vorbis encoder takes one or two channels");
    vorbis_info info;
    vorbis_info_init(&info);
    // Variable bitrate at the given quality; on refusal the info is cleared before the throw.
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refused its settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "dropvale_databuild");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::vector<uint8_t> out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing rather than paging out forces the headers onto their own pages ahead of any audio,
    // as the Vorbis stream layout requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, &out);

    // A trailing partial frame is dropped: five stereo samples give two frames.
    const size_t frames = samples.size() / size_t(channels);
    const size_t chunk = 4096;
    size_t done = 0;
    bool eos = false;
    while (!eos) {
        // n is the number of frames still to write, capped at chunk; once all are in it is 0, and
        // writing 0 tells the encoder that input has ended.
        size_t n = frames - done < chunk ? frames - done : chunk;
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            // libvorbis takes one buffer per channel, so the interleaved frames are split out
            // here.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            const float* src = samples.data() + done * size_t(channels);
            for (size_t i = 0; i < n; i++)
                for (int c = 0; c < channels; c++) buffer[c][i] = src[i * size_t(channels) + size_t(c)];
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage(page, &out);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        // When the end has been signalled but no end-of-stream page has come out yet, the
        // remaining pages are flushed and the loop ends regardless.
        if (n == 0 && !eos) {
            // Everything has been analysed; push out what is left.
            while (ogg_stream_flush(&stream, &page) != 0) {
                AppendPage(page, &out);
                if (ogg_page_eos(&page)) eos = true;
            }
            eos = true;
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
