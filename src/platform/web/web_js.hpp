#pragma once
// The functions tintloop_web.js gives the C++ side (linked with --js-library).
extern "C" {
int tl_gl_init();
int tl_canvas_width();
int tl_canvas_height();
void tl_gl_clear(float r, float g, float b, float a);
void tl_gl_triangles(const float* xyrgba, int vertexCount);
void tl_gl_clip(int on, float x, float y, float w, float h);
int tl_gl_texture_create(int w, int h);
int tl_gl_texture_begin(int id);
void tl_gl_texture_end();
int tl_gl_texture_draw(int id, float x, float y, float w, float h, float alpha);
void tl_gl_texture_destroy(int id);
void tl_text_measure(const char* utf8, float size, int bold, float* w, float* h);
void tl_text_draw(const char* utf8, float x, float y, float size, int bold, const float* fill, const float* outline,
                  float outlineWidth, int align);
int tl_canvas_save_png(const char* path);
void tl_frame_presented();

// Asks for the next animation frame (tl_frame) after a timer of `ms`, or
// straight away for 0; an event asks for one at once.
void tl_schedule_frame(double ms);

// Input: the events since the last call as a JSON array (malloc'd; the caller frees).
char* tl_take_events();
// Starts reading game controllers: stick movement is reported only where it
// crosses one of these (of a full push).
void tl_pads_watch(float pressAt, float releaseAt);

int tl_audio_init();
int tl_audio_load(const short* samples, int count, int sampleRate);
void tl_audio_play(int clip, int channel, float volume);
int tl_audio_playing(int channel);
void tl_audio_music(int clip, float volume);
void tl_audio_music_stop();
void tl_audio_music_volume(float volume);
void tl_audio_master_volume(float volume);

// fetch(): the answer comes back through tl_http_done (web_http.cpp).
void tl_http_fetch(int id, const char* method, const char* url, const char* headersJson, const char* body,
                   int timeoutMs);

// The data folder in IndexedDB: copies the in-memory files out.
void tl_storage_flush();

char* tl_device_language();  // navigator.language (malloc'd)
int tl_device_online();
int tl_open_url(const char* url);
int tl_vibrate(int ms);
double tl_now_ms();
}
